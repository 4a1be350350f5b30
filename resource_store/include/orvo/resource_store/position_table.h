// A hash table from a key's hash to a position in a list the caller owns: the
// store index's nodes, or an admission's new records. It keeps no keys, only
// 32 bits of each hash and the position, so the table stays small and flat
// however many records an admission brings; the caller says whether the key
// at a position is the one sought. Open addressing, at most half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvo {

class position_table {
public:
    // Room for `entries` positions, so that inserting up to that many
    // allocates nothing; grows by doubling at least.
    void reserve(std::size_t entries);

    // The first position entered under `hash` for which `matches`(position)
    // holds, or -1.
    template <typename Matches>
    std::int32_t find(std::uint64_t hash, Matches matches) const {
        if (slots_.empty()) {
            return -1;
        }
        const auto short_hash = static_cast<std::uint32_t>(hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = short_hash & mask;; i = (i + 1) & mask) {
            const slot& entry = slots_[i];
            if (entry.position < 0) {
                return -1;
            }
            if (entry.hash == short_hash && matches(entry.position)) {
                return entry.position;
            }
        }
    }

    // Enters a position under `hash`. Callers enter each key once, after a
    // find that missed it.
    void insert(std::uint64_t hash, std::int32_t position);

    // Forgets every position and keeps the room.
    void clear();

private:
    struct slot {
        std::uint32_t hash = 0;
        std::int32_t position = -1;  // -1: free
    };

    void enter(slot entry);

    std::vector<slot> slots_;  // a power of two of them
    std::size_t used_ = 0;
};

}  // namespace orvo
