// Small helpers shared by the validators: the inclusive range test and the
// filling of a message whose only placeholder is the record's id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvo/runtime/message.h"

namespace orvo::detail {

// Inclusive on both ends. A range starting at 0 is compared unsigned, so any
// negative value lands above the upper limit and fails.
constexpr bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (low == 0) {
        return static_cast<std::uint32_t>(value) <= static_cast<std::uint32_t>(high);
    }
    return low <= value && value <= high;
}

inline std::string fill_id(std::string_view message_template, const std::string& id) {
    return format_message(message_template, {id});
}

}  // namespace orvo::detail
