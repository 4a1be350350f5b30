// The store's key index with computed probe counts.
#include "orvo/resource_store/store_key_index.h"

#include <algorithm>

#include "saturating.h"

namespace orvo {

namespace {

bool has_head(const key_index& index, std::int32_t bucket) {
    return bucket >= 0 && static_cast<std::size_t>(bucket) < index.bucket_heads.size();
}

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
    const auto found = node_of_key_.find(key);
    if (found == node_of_key_.end()) {
        return {-1, length, bucket};
    }
    return {found->second, length - chain_places_[static_cast<std::size_t>(found->second)], bucket};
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

void store_key_index::insert(const place& where, std::string key, std::int32_t value) {
    if (!has_head(index_, where.bucket)) {
        return;
    }
    const auto b = static_cast<std::size_t>(where.bucket);
    const std::int32_t node = detail::count_of(index_.keys.size());
    // Every list grows before the bucket's head moves, so an insertion cut
    // short by a memory shortage is never linked into its chain.
    index_.keys.push_back(key);
    index_.values.push_back(value);
    index_.next_links.push_back(index_.bucket_heads[b]);
    chain_places_.push_back(chain_lengths_[b]);
    node_of_key_.emplace(std::move(key), node);
    chain_lengths_[b] += 1;
    index_.bucket_heads[b] = node;
}

void store_key_index::reserve(std::size_t more) {
    const std::size_t keys = index_.keys.size() + more;
    index_.keys.reserve(keys);
    index_.values.reserve(keys);
    index_.next_links.reserve(keys);
    chain_places_.reserve(keys);
    node_of_key_.reserve(keys);
}

void store_key_index::add_probes(std::int32_t steps) {
    index_.probe_count = detail::saturating_add(index_.probe_count, steps);
}

void store_key_index::truncate(std::size_t keys) {
    const std::size_t longest = std::max({index_.keys.size(), index_.values.size(), index_.next_links.size(),
                                          chain_places_.size()});
    for (std::size_t node = longest; node > keys; --node) {
        const std::size_t n = node - 1;
        if (n >= index_.keys.size()) {
            continue;
        }
        const std::string& key = index_.keys[n];
        const auto found = node_of_key_.find(key);
        if (found != node_of_key_.end() && static_cast<std::size_t>(found->second) == n) {
            node_of_key_.erase(found);
        }
        const std::int32_t bucket = index_bucket(index_, key);
        if (has_head(index_, bucket) && index_.bucket_heads[static_cast<std::size_t>(bucket)] == static_cast<std::int32_t>(n)) {
            index_.bucket_heads[static_cast<std::size_t>(bucket)] = index_.next_links[n];
            chain_lengths_[static_cast<std::size_t>(bucket)] -= 1;
        }
    }
    index_.keys.resize(std::min(index_.keys.size(), keys));
    index_.values.resize(std::min(index_.values.size(), keys));
    index_.next_links.resize(std::min(index_.next_links.size(), keys));
    chain_places_.resize(std::min(chain_places_.size(), keys));
}

void store_key_index::clear() {
    index_.bucket_heads.clear();
    index_.keys.clear();
    index_.values.clear();
    index_.next_links.clear();
    node_of_key_.clear();
    std::fill(chain_lengths_.begin(), chain_lengths_.end(), 0);
    chain_places_.clear();
}

}  // namespace orvo
