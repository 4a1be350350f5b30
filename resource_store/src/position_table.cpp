// The position table's growth and insertion.
#include "orvo/resource_store/position_table.h"

#include <algorithm>

namespace orvo {

namespace {

// Open addressing with linear probing over a power-of-two number of slots, kept at most half full
// so that a probe always meets a free one.
constexpr std::size_t smallest_table = 64;

}  // namespace

void position_table::reserve(std::size_t entries) {
    if (2 * entries <= slots_.size()) {
        return;
    }
    std::size_t size = std::max(smallest_table, 2 * slots_.size());
    // With 64 slots, 32 entries fit; a 33rd needs 66, so the table grows to 128.
    while (size < 2 * entries) {
        size *= 2;
    }
    std::vector<slot> larger(size);
    slots_.swap(larger);
    // enter counts each entry again.
    used_ = 0;
    for (const slot& entry : larger) {
        if (entry.position >= 0) {
            enter(entry);
        }
    }
}

void position_table::insert(std::uint64_t hash, std::int32_t position) {
    reserve(used_ + 1);
    enter({static_cast<std::uint32_t>(hash), position});
}

void position_table::clear() {
    std::fill(slots_.begin(), slots_.end(), slot{});
    used_ = 0;
}

void position_table::enter(slot entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = entry.hash & mask;
    while (slots_[i].position >= 0) {
        i = (i + 1) & mask;
    }
    slots_[i] = entry;
    ++used_;
}

}  // namespace orvo
