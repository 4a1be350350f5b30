// Staging an accepted admission: rows, keys, payload bytes and index nodes.
#include <gtest/gtest.h>

#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

class StageAdmission : public ::testing::Test {
protected:
    retained_resource_store store{test::surface};
    admission_staging staging{1};

    // The store holds seven paints and image held@1.
    void SetUp() override {
        resource_delta d = test::delta();
        for (int i = 0; i < 7; ++i) {
            d.paints.push_back(test::paint("s" + std::to_string(i)));
        }
        d.images = {test::image("held", 1)};
        ASSERT_TRUE(store.bind_owner(test::fragment("w", 1, {1}), d, 0).ok);
    }
};

TEST_F(StageAdmission, RowsKeysAndFigures) {
    owner_admission a = initial_admission("x", 1);
    a.ok = true;
    a.paints = {test::paint("n0"), test::paint("n1")};
    a.images = {test::image("img", 1), test::image("img", 2), test::image("held", 2)};
    render_glyph_alpha big = test::glyph(test::glyph_id(1));
    big.byteSize = 1024;
    a.glyphs = {big};
    a.clips = {test::clip("c")};
    a.transforms = {test::transform("t")};
    const std::int32_t store_probes = store.index_probe_total();
    store.stage_admission(a, staging);

    EXPECT_EQ(find_index_key(staging.resource_keys, "5:paint:2:n0:0"), 7);
    EXPECT_EQ(find_index_key(staging.resource_keys, "5:paint:2:n1:0"), 8);
    EXPECT_EQ(find_index_key(staging.resource_keys, "16:image-generation:3:img:1"), 1);
    EXPECT_EQ(find_index_key(staging.resource_keys, "16:image-generation:3:img:2"), 2);
    EXPECT_EQ(find_index_key(staging.resource_keys, "12:image-latest:3:img:0"), 2);
    EXPECT_EQ(find_index_key(staging.resource_keys, "12:image-latest:4:held:0"), 3);
    EXPECT_EQ(find_index_key(staging.resource_keys, format_index_key("glyph", test::glyph_id(1), 0)), 0);
    EXPECT_EQ(find_index_key(staging.resource_keys, "4:clip:1:c:0"), 0);
    EXPECT_EQ(find_index_key(staging.resource_keys, "9:transform:1:t:0"), 0);
    EXPECT_EQ(staging.staged_paints.size(), 2u);
    EXPECT_EQ(staging.staged_images.size(), 3u);
    ASSERT_EQ(staging.staged_glyphs.size(), 1u);
    EXPECT_EQ(staging.staged_glyphs[0].byteSize, 1024);
    ASSERT_EQ(staging.staged_clips.size(), 1u);
    EXPECT_EQ(staging.staged_clips[0].id, "c");
    ASSERT_EQ(staging.staged_transforms.size(), 1u);
    EXPECT_EQ(staging.staged_transforms[0].id, "t");
    // Paints 2, img 2 then 1, held 1 (its latest key is in the store), glyph, clip, transform.
    EXPECT_EQ(staging.staged_index_nodes, 2 + 2 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(staging.staged_payload_bytes, 3 * 8 + 1024);
    EXPECT_EQ(store.index_probe_total(), store_probes);
    EXPECT_TRUE(staging.batch_owner_keys.keys.empty());
    EXPECT_TRUE(staging.batch_sequence_keys.keys.empty());
}

TEST_F(StageAdmission, ImagesCountTheirLatestKeyLookups) {
    owner_admission a = initial_admission("x", 1);
    a.images = {test::image("img", 1), test::image("img", 2)};
    store.stage_admission(a, staging);
    // One bucket: the second image's latest lookup finds the first one's
    // latest key at the head of the one chain.
    EXPECT_EQ(staging.resource_keys.probe_count, 1);
    EXPECT_EQ(staging.staged_payload_bytes, 16);
}

// In a store without images the first staged image has the row 0, and its
// latest key is found in the staging all the same.
TEST(StageAdmissionWithoutStoredImages, TheLatestKeyAtRowZeroIsPresent) {
    const retained_resource_store store(test::surface);
    admission_staging staging(1);
    owner_admission a = initial_admission("x", 1);
    a.images = {test::image("img", 1), test::image("img", 2)};
    store.stage_admission(a, staging);
    EXPECT_EQ(find_index_key(staging.resource_keys, "16:image-generation:3:img:1"), 0);
    EXPECT_EQ(staging.staged_index_nodes, 2 + 1);
    EXPECT_EQ(find_index_key(staging.resource_keys, "12:image-latest:3:img:0"), 1);
}

TEST_F(StageAdmission, NothingNewChangesNothing) {
    owner_admission a = initial_admission("x", 1);
    a.ok = true;
    store.stage_admission(a, staging);
    EXPECT_TRUE(staging.resource_keys.keys.empty());
    EXPECT_EQ(staging.staged_index_nodes, 0);
    EXPECT_EQ(staging_probe_total(staging), 0);
}

}  // namespace
}  // namespace orvo
