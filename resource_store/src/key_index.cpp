// The chained key index, its bucket function and the store's key text.
#include "orvo/resource_store/key_index.h"

#include <array>
#include <cstddef>

#include "orvo/runtime/message.h"
#include "saturating.h"

namespace orvo {

namespace {

constexpr std::int32_t hash_start = 17;
constexpr std::int32_t foreign_byte_code = 71;

constexpr std::array<std::int32_t, 256> make_byte_codes() {
    std::array<std::int32_t, 256> codes{};
    codes.fill(foreign_byte_code);
    for (std::size_t i = 0; i < key_hash_alphabet.size(); ++i) {
        codes[static_cast<unsigned char>(key_hash_alphabet[i])] = static_cast<std::int32_t>(i + 1);
    }
    return codes;
}

constexpr std::array<std::int32_t, 256> byte_codes = make_byte_codes();

// A node whose entries all exist; an insertion cut short by a memory shortage
// can leave the three lists of different lengths.
bool whole_node(const key_index& index, std::int32_t node) {
    const auto n = static_cast<std::size_t>(node);
    return node >= 0 && n < index.keys.size() && n < index.values.size() && n < index.next_links.size();
}

}  // namespace

key_index::key_index(std::int32_t buckets)
    : bucket_count(buckets), bucket_heads(static_cast<std::size_t>(buckets > 0 ? buckets : 0), -1) {}

std::int32_t key_bucket_hash(std::string_view key, std::int32_t bucket_count) {
    if (bucket_count <= 0) {
        return hash_start;
    }
    const auto n = static_cast<std::uint64_t>(bucket_count);
    std::uint64_t h = hash_start;
    // Every index the store makes has a power of two of buckets, where the
    // remainder is a mask; h stays below n, so h * 33 + 71 never overflows.
    if ((n & (n - 1)) == 0) {
        for (const char byte : key) {
            h = (h * 33 + static_cast<std::uint64_t>(byte_codes[static_cast<unsigned char>(byte)])) & (n - 1);
        }
    } else {
        for (const char byte : key) {
            h = (h * 33 + static_cast<std::uint64_t>(byte_codes[static_cast<unsigned char>(byte)])) % n;
        }
    }
    return static_cast<std::int32_t>(h);
}

std::int32_t index_bucket(const key_index& index, std::string_view key) {
    if (index.bucket_count <= 0) {
        return -1;
    }
    return key_bucket_hash(key, index.bucket_count) % index.bucket_count;
}

void put_index_key(key_index& index, std::string key, std::int32_t value) {
    const std::int32_t bucket = index_bucket(index, key);
    if (bucket < 0 || static_cast<std::size_t>(bucket) >= index.bucket_heads.size()) {
        return;
    }
    std::int32_t& head = index.bucket_heads[static_cast<std::size_t>(bucket)];
    for (std::int32_t node = head; whole_node(index, node); node = index.next_links[static_cast<std::size_t>(node)]) {
        if (index.keys[static_cast<std::size_t>(node)] == key) {
            index.values[static_cast<std::size_t>(node)] = value;
            return;
        }
    }
    const std::int32_t node = detail::count_of(index.keys.size());
    index.keys.push_back(std::move(key));
    index.values.push_back(value);
    index.next_links.push_back(head);
    head = node;
}

std::int32_t find_index_key(key_index& index, std::string_view key) {
    // Every chain of an index without keys is empty: nothing to hash or visit.
    if (index.keys.empty()) {
        return -1;
    }
    const std::int32_t bucket = index_bucket(index, key);
    if (bucket < 0 || static_cast<std::size_t>(bucket) >= index.bucket_heads.size()) {
        return -1;
    }
    for (std::int32_t node = index.bucket_heads[static_cast<std::size_t>(bucket)]; whole_node(index, node);
         node = index.next_links[static_cast<std::size_t>(node)]) {
        index.probe_count = detail::saturating_add(index.probe_count, 1);
        if (index.keys[static_cast<std::size_t>(node)] == key) {
            return index.values[static_cast<std::size_t>(node)];
        }
    }
    return -1;
}

std::string format_index_key(std::string_view kind, std::string_view id, std::int32_t number) {
    return format_message("{0}:{1}:{2}:{3}:{4}", {std::to_string(kind.size()), std::string(kind),
                                                  std::to_string(id.size()), std::string(id), std::to_string(number)});
}

}  // namespace orvo
