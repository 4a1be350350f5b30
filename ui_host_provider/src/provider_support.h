// Helpers shared by the provider's operations: the state words, counters that
// stop at the largest 32-bit value instead of overflowing, counts written as
// 32-bit numbers, row lookup by id, and room for one more row in a table's
// columns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::detail {

inline constexpr std::string_view state_new = "new";
inline constexpr std::string_view state_initializing = "initializing";
inline constexpr std::string_view state_ready = "ready";
inline constexpr std::string_view state_failed = "failed";
inline constexpr std::string_view state_unavailable = "unavailable";
inline constexpr std::string_view state_lost = "lost";
inline constexpr std::string_view state_torn_down = "torn-down";

inline constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// `value` + `amount` for a non-negative amount, held at the largest 32-bit
// value: times, correlations, sequence numbers and counters stop rising there
// rather than wrapping to negative numbers.
constexpr std::int32_t saturating_add(std::int32_t value, std::int32_t amount) {
    return value > int32_max - amount ? int32_max : value + amount;
}

// A table or log length as the 32-bit count the lines show.
template <typename Column>
std::int32_t count_of(const Column& column) {
    return column.size() > static_cast<std::size_t>(int32_max) ? int32_max : static_cast<std::int32_t>(column.size());
}

// The row of the first id equal to `id`, scanning from row 0; -1 for none.
inline std::int32_t first_row_of(const std::vector<std::string>& ids, const std::string& id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<std::int32_t>(found - ids.begin());
}

// Makes sure the next push_back cannot allocate. Reserving every column of a
// table before appending to any of them lets a row reach all columns or none
// when memory runs out; capacity still grows geometrically.
template <typename Column>
void make_room_for_one(Column& column) {
    if (column.size() == column.capacity()) {
        column.reserve(column.empty() ? 4 : column.size() * 2);
    }
}

inline std::string decimal(std::int32_t value) { return std::to_string(value); }

}  // namespace orvo::detail
