// The key index: bucket hash, chains and probe counts, a closed index, the key
// text; a staging's probe total and a delta's record count; the position
// table behind the store index and the admission's side indexes.
#include <gtest/gtest.h>

#include "orvo/resource_store/admission_staging.h"
#include "orvo/resource_store/key_index.h"
#include "orvo/resource_store/position_table.h"
#include "store_samples.h"

namespace orvo {
namespace {

TEST(KeyBucketHash, Examples) {
    EXPECT_EQ(key_bucket_hash("", 8192), 17);
    EXPECT_EQ(key_bucket_hash("", 1), 17);
    EXPECT_EQ(key_bucket_hash("a", 8192), 562);
    EXPECT_EQ(key_bucket_hash("a", 1), 0);
    // Codes at both ends of the alphabet, then a byte outside it (71).
    EXPECT_EQ(key_bucket_hash("@", 8192), (17 * 33 + 68) % 8192);
    EXPECT_EQ(key_bucket_hash("a ", 8192), (562 * 33 + 71) % 8192);
    // A bucket count that is not a power of two.
    EXPECT_EQ(key_bucket_hash("ab", 100), ((17 * 33 + 1) % 100 * 33 + 2) % 100);
    EXPECT_EQ(key_bucket_hash("5:paint:3:red:0", 64), key_bucket_hash("5:paint:3:red:0", 64));
}

TEST(KeyBucketHash, BytesOutsideTheAlphabetShareOneCode) {
    for (const char* other : {"k+y", "k\x01y", "k\xffy", "k#y"}) {
        EXPECT_EQ(key_bucket_hash("k y", 8192), key_bucket_hash(other, 8192)) << other;
    }
    key_index index(8192);
    put_index_key(index, "k y", 1);
    put_index_key(index, "k+y", 2);
    EXPECT_EQ(index.keys.size(), 2u);
    EXPECT_EQ(find_index_key(index, "k y"), 1);
    EXPECT_EQ(find_index_key(index, "k+y"), 2);
    // The second key went to the head of the shared chain.
    EXPECT_EQ(index.probe_count, 2 + 1);
}

TEST(KeyIndex, Construction) {
    const key_index index(64);
    EXPECT_EQ(index.bucket_count, 64);
    EXPECT_EQ(index.bucket_heads, std::vector<std::int32_t>(64, -1));
    EXPECT_TRUE(index.keys.empty());
    EXPECT_TRUE(index.values.empty());
    EXPECT_TRUE(index.next_links.empty());
    EXPECT_EQ(index.probe_count, 0);
}

TEST(KeyIndex, ChainOfThreeInOneBucket) {
    key_index index(1);
    put_index_key(index, "k1", 10);
    put_index_key(index, "k2", 20);
    put_index_key(index, "k3", 30);
    EXPECT_EQ(index.probe_count, 0);  // putting counts nothing
    EXPECT_EQ(index.bucket_heads[0], 2);
    EXPECT_EQ(index.next_links, (std::vector<std::int32_t>{-1, 0, 1}));
    EXPECT_EQ(index.keys, (std::vector<std::string>{"k1", "k2", "k3"}));

    EXPECT_EQ(find_index_key(index, "k1"), 10);
    EXPECT_EQ(index.probe_count, 3);
    EXPECT_EQ(find_index_key(index, "k3"), 30);
    EXPECT_EQ(index.probe_count, 4);
    EXPECT_EQ(find_index_key(index, "missing"), -1);
    EXPECT_EQ(index.probe_count, 7);
}

TEST(KeyIndex, OverwriteKeepsOneNode) {
    key_index index(1);
    put_index_key(index, "k1", 1);
    put_index_key(index, "k2", 2);
    put_index_key(index, "k1", 5);
    EXPECT_EQ(index.keys.size(), 2u);
    EXPECT_EQ(index.values, (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(index.bucket_heads[0], 1);
    EXPECT_EQ(index.probe_count, 0);
    EXPECT_EQ(find_index_key(index, "k1"), 5);
}

TEST(KeyIndex, EmptyBucketCountsNothing) {
    key_index index(8192);
    put_index_key(index, "a", 1);
    EXPECT_EQ(find_index_key(index, "b"), -1);
    EXPECT_EQ(index.probe_count, 0);
}

TEST(KeyIndex, EmptyKeyInASmallIndex) {
    key_index index(1);
    put_index_key(index, "", 4);
    EXPECT_EQ(find_index_key(index, ""), 4);
    EXPECT_EQ(index_bucket(index, ""), 0);
}

TEST(KeyIndex, ProbeCountStopsAtTheLargestValue) {
    key_index index(1);
    put_index_key(index, "k1", 1);
    put_index_key(index, "k2", 2);
    index.probe_count = test::int_max - 1;
    EXPECT_EQ(find_index_key(index, "k1"), 1);
    EXPECT_EQ(index.probe_count, test::int_max);
}

TEST(KeyIndex, WithoutBucketHeadsEveryLookupMissesAndNothingIsWritten) {
    key_index index(8192);
    put_index_key(index, "k", 1);
    index.bucket_heads.clear();
    index.keys.clear();
    index.values.clear();
    index.next_links.clear();
    put_index_key(index, "k", 2);
    EXPECT_TRUE(index.keys.empty());
    EXPECT_EQ(find_index_key(index, "k"), -1);
    EXPECT_EQ(index.probe_count, 0);
    EXPECT_EQ(index.bucket_count, 8192);

    // Bucket 0 is the first past the end of no heads; the key put before is
    // still held, and a lookup misses it all the same.
    key_index one(1);
    put_index_key(one, "k", 1);
    one.bucket_heads.clear();
    EXPECT_EQ(find_index_key(one, "k"), -1);
    put_index_key(one, "k2", 2);
    EXPECT_EQ(one.keys, std::vector<std::string>{"k"});
    EXPECT_EQ(one.probe_count, 0);

    // An index of no buckets holds nothing.
    key_index none(0);
    EXPECT_EQ(index_bucket(none, "k"), -1);
    put_index_key(none, "k", 1);
    EXPECT_TRUE(none.keys.empty());
    EXPECT_EQ(find_index_key(none, "k"), -1);
}

TEST(FormatIndexKey, Examples) {
    EXPECT_EQ(format_index_key("paint", "red", 0), "5:paint:3:red:0");
    EXPECT_EQ(format_index_key("image-generation", "logo", 2), "16:image-generation:4:logo:2");
    EXPECT_EQ(format_index_key("command-sequence", "", 42), "16:command-sequence:0::42");
    EXPECT_EQ(format_index_key("command-sequence", "", -3), "16:command-sequence:0::-3");
    EXPECT_EQ(format_index_key("binding", "w1", 0), "7:binding:2:w1:0");
    // An id with ":" and placeholder text stays apart from other kinds and ids.
    EXPECT_EQ(format_index_key("clip", "a:{0}", 0), "4:clip:5:a:{0}:0");
    EXPECT_NE(format_index_key("paint", "a:1", 0), format_index_key("paint", "a", 1));
}

TEST(AdmissionStaging, FreshStagingAndCounts) {
    admission_staging staging(64);
    EXPECT_EQ(staging.resource_keys.bucket_count, 64);
    EXPECT_EQ(staging.batch_owner_keys.bucket_count, 64);
    EXPECT_EQ(staging.batch_sequence_keys.bucket_count, 64);
    EXPECT_EQ(staging_probe_total(staging), 0);
    EXPECT_EQ(staging.staged_payload_bytes, 0);
    EXPECT_EQ(staging.staged_index_nodes, 0);
    EXPECT_EQ(staging.counter_3, 0);
    EXPECT_EQ(staging.counter_4, 0);

    put_index_key(staging.resource_keys, "a", 1);
    put_index_key(staging.batch_owner_keys, "b", 1);
    put_index_key(staging.batch_sequence_keys, "c", 1);
    find_index_key(staging.resource_keys, "a");
    find_index_key(staging.batch_owner_keys, "b");
    find_index_key(staging.batch_sequence_keys, "c");
    EXPECT_EQ(staging_probe_total(staging), 3);
    staging.resource_keys.probe_count = test::int_max;
    EXPECT_EQ(staging_probe_total(staging), test::int_max);

    resource_delta delta;
    EXPECT_EQ(delta_entry_count(delta), 0);
    delta.paints = {test::paint("a"), test::paint("b")};
    delta.images = {test::image("i", 1)};
    delta.transforms = {test::transform("t1"), test::transform("t2"), test::transform("t3")};
    EXPECT_EQ(delta_entry_count(delta), 6);
}

TEST(PositionTable, CollisionsClearAndGrowth) {
    const auto at = [](std::int32_t wanted) { return [wanted](std::int32_t position) { return position == wanted; }; };
    position_table table;
    EXPECT_EQ(table.find(5, at(0)), -1);
    // Hashes 5 and 5 + 64 share a slot of the smallest table; position 0 holds
    // its slot like any other.
    table.insert(5, 0);
    table.insert(5 + 64, 1);
    EXPECT_EQ(table.find(5, at(0)), 0);
    EXPECT_EQ(table.find(5 + 64, at(1)), 1);
    EXPECT_EQ(table.find(5, at(1)), -1);  // 1 was entered under another hash
    table.clear();
    EXPECT_EQ(table.find(5, at(0)), -1);

    // Without a reserve, inserting grows the table as it goes.
    for (std::int32_t i = 0; i < 200; ++i) {
        table.insert(static_cast<std::uint64_t>(i), i);
    }
    for (std::int32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(table.find(static_cast<std::uint64_t>(i), at(i)), i);
    }
}

}  // namespace
}  // namespace orvo
