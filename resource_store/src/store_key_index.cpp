// The store's key index with computed probe counts.
#include "orvo/resource_store/store_key_index.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "saturating.h"

namespace orvo {

namespace {

// Keeps a chained hash index in parallel arrays of keys, values and links, where a node is an
// array position and a bucket's head is its newest node. A side table from key hash to node finds
// keys without walking a chain, and the steps such a walk would take are computed from chain
// lengths and places. Callers run locate first, then pass its place to insert or its node to
// value_at and set_value. Nodes are only appended or cut off at the end, which keeps the links and
// places of the remaining ones valid.
bool has_head(const key_index& index, std::int32_t bucket) {
    return bucket >= 0 && static_cast<std::size_t>(bucket) < index.bucket_heads.size();
}

std::uint64_t hash_of(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

store_key_index::store_key_index(std::int32_t buckets)
    : index_(buckets), chain_lengths_(index_.bucket_heads.size(), 0) {}

store_key_index::place store_key_index::locate(const std::string& key) const {
    const std::int32_t bucket = index_bucket(index_, key);
    if (!has_head(index_, bucket)) {
        return {};
    }
    const std::int32_t length = chain_lengths_[static_cast<std::size_t>(bucket)];
    if (length == 0) {
        return {-1, 0, bucket};
    }
    const std::int32_t node = node_of(key);
    if (node < 0) {
        return {-1, length, bucket};
    }
    // Nodes join at the head, so the newest has the highest place. In a chain of 3 with places 0,
    // 1 and 2, the newest costs 3 - 2 = 1 step and the oldest 3 - 0 = 3. An absent key costs the
    // full length, 3.
    return {node, length - chain_places_[static_cast<std::size_t>(node)], bucket};
}

std::int32_t store_key_index::node_of(const std::string& key) const {
    // Different keys can share a hash, so the full key text decides.
    return nodes_.find(hash_of(key),
                       [&](std::int32_t node) { return index_.keys[static_cast<std::size_t>(node)] == key; });
}

// Fills the side table again from the nodes held; it is large enough already.
void store_key_index::reenter_nodes() {
    nodes_.clear();
    const std::size_t nodes = std::min(index_.keys.size(), chain_places_.size());
    for (std::size_t node = 0; node < nodes; ++node) {
        nodes_.insert(hash_of(index_.keys[node]), static_cast<std::int32_t>(node));
    }
}

std::int32_t store_key_index::value_at(std::int32_t node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= index_.values.size()) {
        return -1;
    }
    return index_.values[static_cast<std::size_t>(node)];
}

void store_key_index::set_value(std::int32_t node, std::int32_t value) {
    if (node >= 0 && static_cast<std::size_t>(node) < index_.values.size()) {
        index_.values[static_cast<std::size_t>(node)] = value;
    }
}

// Expects the place that locate returned for this same key without a node, with no change to the
// index since; it doesn't look for duplicates itself.
void store_key_index::insert(const place& where, std::string key, std::int32_t value) {
    if (!has_head(index_, where.bucket)) {
        return;
    }
    const auto b = static_cast<std::size_t>(where.bucket);
    const std::int32_t node = detail::count_of(index_.keys.size());
    // Everything that can fail comes before the side table and the bucket's
    // head take the node, so an insertion cut short by a memory shortage is
    // found nowhere.
    nodes_.reserve(index_.keys.size() + 1);
    const std::uint64_t hash = hash_of(key);
    index_.keys.push_back(std::move(key));
    index_.values.push_back(value);
    index_.next_links.push_back(index_.bucket_heads[b]);
    // The place is the chain length before this node is counted: 0 for the first node in a bucket,
    // 1 for the second.
    chain_places_.push_back(chain_lengths_[b]);
    nodes_.insert(hash, node);
    chain_lengths_[b] += 1;
    index_.bucket_heads[b] = node;
}

void store_key_index::reserve(std::size_t more) {
    // Growing at least geometrically, so that many small applies in a row (a
    // batch) cost no more than one large one.
    const std::size_t keys = index_.keys.size() + more;
    if (keys <= index_.keys.capacity()) {
        return;
    }
    // With 100 keys at capacity 100 and 1 more wanted, room becomes max(101, 200) = 200.
    const std::size_t room = std::max(keys, 2 * index_.keys.capacity());
    index_.keys.reserve(room);
    index_.values.reserve(room);
    index_.next_links.reserve(room);
    chain_places_.reserve(room);
    nodes_.reserve(room);
}

void store_key_index::add_probes(std::int32_t steps) {
    index_.probe_count = detail::saturating_add(index_.probe_count, steps);
}

void store_key_index::truncate(std::size_t keys) {
    const std::size_t longest =
        std::max({index_.keys.size(), index_.values.size(), index_.next_links.size(), chain_places_.size()});
    // Runs from the newest node down, since a node is its bucket's head only once the newer nodes
    // of that chain are unlinked. Counting while node > keys also lets keys be 0 without an
    // unsigned wrap.
    for (std::size_t node = longest; node > keys; --node) {
        const std::size_t n = node - 1;
        if (n >= index_.keys.size()) {
            continue;
        }
        const std::int32_t bucket = index_bucket(index_, index_.keys[n]);
        // A node whose insertion was cut short never became a head and was never counted in the
        // chain length, so only its array entries are dropped.
        if (has_head(index_, bucket) &&
            index_.bucket_heads[static_cast<std::size_t>(bucket)] == static_cast<std::int32_t>(n)) {
            index_.bucket_heads[static_cast<std::size_t>(bucket)] = index_.next_links[n];
            chain_lengths_[static_cast<std::size_t>(bucket)] -= 1;
        }
    }
    index_.keys.resize(std::min(index_.keys.size(), keys));
    index_.values.resize(std::min(index_.values.size(), keys));
    index_.next_links.resize(std::min(index_.next_links.size(), keys));
    chain_places_.resize(std::min(chain_places_.size(), keys));
    // The side table may still hold nodes that were just cut off, so it is rebuilt from the ones
    // that remain.
    reenter_nodes();
}

void store_key_index::clear() {
    // Without heads, has_head fails for every bucket: from here on locate returns a default place
    // and insert does nothing. The probe count is kept.
    index_.bucket_heads.clear();
    index_.keys.clear();
    index_.values.clear();
    index_.next_links.clear();
    nodes_.clear();
    std::fill(chain_lengths_.begin(), chain_lengths_.end(), 0);
    chain_places_.clear();
}

}  // namespace orvo
