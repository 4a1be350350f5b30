// What every commit, one-step and preflight operation of the store returns.
// A refusal is always (false, the current revision, 0, 0, 0, its message).
#pragma once

#include <cstdint>
#include <string>

namespace orvo {

struct store_operation_result {
    bool ok = false;
    std::int32_t revision = 0;  // the store's revision after the operation
    std::int32_t validations = 0;
    std::int32_t explicitComparisons = 0;
    std::int32_t payloadComparisons = 0;
    std::string message;  // "ok" on success

    friend bool operator==(const store_operation_result&, const store_operation_result&) = default;
};

}  // namespace orvo
