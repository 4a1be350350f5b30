// The first checks of every preparation, before it looks at its inputs.
#pragma once

#include <cstdint>
#include <string>

#include "orvo/runtime/message.h"
#include "saturating.h"

namespace orvo::detail {

// The refusal of a preparation on a store in `state` at revision `current`
// for the caller's `expected` revision, or an empty text.
inline std::string preparation_refusal(const std::string& state, std::int32_t current, std::int32_t expected) {
    if (state != "open") {
        return "retained resource store is not open";
    }
    // The revision must keep telling revisions apart, so at its largest value
    // nothing more can be committed.
    if (current == int32_max) {
        return "retained resource store revision exhausted";
    }
    if (expected != current) {
        return format_message("retained resource store stale revision: expected {0}, current {1}",
                              {std::to_string(expected), std::to_string(current)});
    }
    return {};
}

}  // namespace orvo::detail
