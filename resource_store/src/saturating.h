// Counter arithmetic without signed overflow: results stop at the ends of the
// signed 32-bit range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvo::detail {

inline constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

inline std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), int32_max));
}

inline std::int32_t saturating_add(std::int32_t total, std::int64_t amount) {
    return saturated(static_cast<std::int64_t>(total) + amount);
}

// A count of list elements as a signed 32-bit number.
inline std::int32_t count_of(std::size_t size) {
    return saturated(static_cast<std::int64_t>(std::min<std::size_t>(size, int32_max)));
}

}  // namespace orvo::detail
