// The text-to-number index of the store and of its stagings: separate chaining
// kept in parallel lists, new keys at the head of their chain, nothing ever
// removed. Lookups count the chain nodes they visit. Also the bucket function
// shared by every such index and the one text form of every store key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The bytes that hash to their own code (1 + position); every other byte is 71.
inline constexpr std::string_view key_hash_alphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-:/@";

struct key_index {
    // An index of `buckets` empty buckets and no keys.
    explicit key_index(std::int32_t buckets);

    std::int32_t bucket_count = 0;
    std::vector<std::int32_t> bucket_heads;  // first node of each chain, -1 for none
    std::vector<std::string> keys;           // one per node, in insertion order
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> next_links;  // next node of the same chain, -1 at its end
    std::int32_t probe_count = 0;          // chain nodes visited by find_index_key
};

// h = 17, then h = (h * 33 + code) mod n for each byte. The empty key gives 17
// whatever n is; so does any key when n is not positive.
std::int32_t key_bucket_hash(std::string_view key, std::int32_t bucket_count);

// The bucket of `key` in `index`: its hash, reduced once more when it is not a
// bucket of the index (only the empty key in an index of 17 buckets or fewer);
// -1 when the index has no buckets at all.
std::int32_t index_bucket(const key_index& index, std::string_view key);

// Inserts the key at the head of its chain, or overwrites the value of the equal
// key already held. Counts no probe. Does nothing when the index has no bucket
// heads (a closed store's index).
void put_index_key(key_index& index, std::string key, std::int32_t value);

// The value held under the key, or -1. Every node visited, the matching one
// included, adds one to the index's probe_count (which stops at the largest
// 32-bit value).
std::int32_t find_index_key(key_index& index, std::string_view key);

// "{kind length}:{kind}:{id length}:{id}:{number}", for example 5:paint:3:red:0.
std::string format_index_key(std::string_view kind, std::string_view id, std::int32_t number);

}  // namespace orvo
