// The store's key index together with a side table of where each key's node is
// and how long each chain has grown. A lookup takes one hash step, and the
// probes it reports (the nodes a walk of the chain from its head would visit,
// the matching one included) are computed from the chain's length and the
// node's place in it: the chains of the store's 8192 buckets lengthen as
// records grow, and walking them would make a large admission quadratic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvo/resource_store/key_index.h"
#include "orvo/resource_store/position_table.h"

namespace orvo {

class store_key_index {
public:
    explicit store_key_index(std::int32_t buckets);

    // Where a key is: its node (-1 when it is not held) and the chain steps a
    // walk to it, or to the end of its chain, counts.
    struct place {
        std::int32_t node = -1;
        std::int32_t steps = 0;
        std::int32_t bucket = -1;  // -1 when the index has no bucket heads
    };

    const key_index& index() const { return index_; }
    place locate(const std::string& key) const;
    std::int32_t value_at(std::int32_t node) const;
    void set_value(std::int32_t node, std::int32_t value);
    // Adds a key that locate did not find (at `where`) at the head of its
    // chain; does nothing when the index has no bucket heads (after clear).
    void insert(const place& where, std::string key, std::int32_t value);
    // Room for `more` keys without moving the node lists or the side table.
    void reserve(std::size_t more);
    void add_probes(std::int32_t steps);
    void set_probe_count(std::int32_t probes) { index_.probe_count = probes; }

    // Takes back every insertion after the first `keys` keys, newest first.
    void truncate(std::size_t keys);
    // Empties the bucket heads and the node lists; the bucket count and the
    // probe count stay.
    void clear();

private:
    std::int32_t node_of(const std::string& key) const;
    void reenter_nodes();

    key_index index_;
    position_table nodes_;                     // key hash -> node
    std::vector<std::int32_t> chain_lengths_;  // per bucket
    std::vector<std::int32_t> chain_places_;   // per node: its bucket's chain length before it came
};

}  // namespace orvo
