// Value semantics of the render records and the starting admission report.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "orvo/render_resources/render_records.h"
#include "orvo/render_resources/signatures.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::repeat;

void expect_untouched_start(const owner_admission& admission) {
    EXPECT_FALSE(admission.ok);
    EXPECT_EQ(admission.message, "preflight-not-complete");
    EXPECT_EQ(admission.validations, 0);
    EXPECT_EQ(admission.explicitComparisons, 0);
    EXPECT_EQ(admission.payloadComparisons, 0);
    EXPECT_EQ(admission.indexProbes, 0);
    EXPECT_TRUE(admission.paints.empty());
    EXPECT_TRUE(admission.images.empty());
    EXPECT_TRUE(admission.glyphs.empty());
    EXPECT_TRUE(admission.clips.empty());
    EXPECT_TRUE(admission.transforms.empty());
    const owner_binding& binding = admission.ownerBinding;
    EXPECT_EQ(binding.firstSequence, -1);
    EXPECT_EQ(binding.lastSequence, -1);
    EXPECT_TRUE(binding.commands.empty());
    EXPECT_TRUE(binding.paintRows.empty());
    EXPECT_TRUE(binding.imageRows.empty());
    EXPECT_TRUE(binding.glyphRows.empty());
    EXPECT_TRUE(binding.clipRows.empty());
    EXPECT_TRUE(binding.transformRows.empty());
}

TEST(InitialAdmission, ChecksNothing) {
    const owner_admission empty = initial_admission("", 0);
    expect_untouched_start(empty);
    EXPECT_EQ(empty.ownerBinding.ownerId, "");
    EXPECT_EQ(empty.ownerBinding.generation, 0);

    const owner_admission named = initial_admission("w1.{0}", -7);
    expect_untouched_start(named);
    EXPECT_EQ(named.ownerBinding.ownerId, "w1.{0}");
    EXPECT_EQ(named.ownerBinding.generation, -7);
}

TEST(RecordValues, FragmentCopyOwnsItsCommands) {
    const owner_fragment original = test::sample_fragment();
    owner_fragment copy = original;
    copy.commands[0].kind = "image";
    copy.commands[0].extraValues[17] = 5;
    copy.commands.push_back(copy.commands[0]);
    copy.dependencySignature.keys[0] = "changed";
    EXPECT_EQ(original.commands.size(), 1u);
    EXPECT_EQ(original.commands[0].kind, "rect");
    EXPECT_EQ(original.commands[0].extraValues[17], 0);
    EXPECT_EQ(original.dependencySignature.keys[0], "k1");
}

TEST(RecordValues, AssignmentReplacesEveryField) {
    render_image target = test::sample_image();
    render_image source;
    source.id = "other";
    source.width = 9;
    target = source;
    EXPECT_TRUE(image_equal(target, source));
}

// Texts long enough to live on the heap and short enough to live inline are
// both emptied by a move.
render_image image_with_texts(const std::string& text) {
    render_image image = test::sample_image();
    image.id = text;
    image.payload = text + text;
    image.source = text;
    return image;
}

void expect_moved_from_image(const render_image& image) {
    EXPECT_TRUE(image.id.empty());
    EXPECT_TRUE(image.kind.empty());
    EXPECT_TRUE(image.format.empty());
    EXPECT_TRUE(image.colorSpace.empty());
    EXPECT_TRUE(image.alphaMode.empty());
    EXPECT_TRUE(image.state.empty());
    EXPECT_TRUE(image.contentIdentity.empty());
    EXPECT_TRUE(image.payload.empty());
    EXPECT_TRUE(image.source.empty());
    EXPECT_EQ(image.generation, 1);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.sizeBytes, 8);
    EXPECT_TRUE(image.resident);
}

TEST(RecordValues, MovedFromImageKeepsNumbersAndLosesTexts) {
    for (const std::string& text : {std::string("s"), repeat("long text ", 20)}) {
        render_image source = image_with_texts(text);
        const render_image taken(std::move(source));
        expect_moved_from_image(source);
        EXPECT_EQ(taken.id, text);
        EXPECT_EQ(taken.payload, text + text);

        render_image assigned_from = image_with_texts(text);
        render_image target = image_with_texts(repeat("old target ", 20));
        target = std::move(assigned_from);
        expect_moved_from_image(assigned_from);
        EXPECT_EQ(target.source, text);

        source = test::sample_image();  // a moved-from record can be assigned again
        EXPECT_TRUE(image_equal(source, test::sample_image()));
    }
}

TEST(RecordValues, MovedFromFragmentKeepsNumbersAndLosesTextsAndLists) {
    owner_fragment source = test::sample_fragment();
    source.extra = 42;
    source.commands[0].extraValues[3] = 11;
    const owner_fragment taken(std::move(source));
    EXPECT_TRUE(source.ownerId.empty());
    EXPECT_TRUE(source.source.empty());
    EXPECT_TRUE(source.commands.empty());
    for (const std::string& key : source.dependencySignature.keys) {
        EXPECT_TRUE(key.empty());
    }
    EXPECT_TRUE(source.dependencySignature.source.empty());
    EXPECT_EQ(source.generation, 1);
    EXPECT_EQ(source.extra, 42);
    EXPECT_EQ(source.inkBounds.width, 10);
    EXPECT_EQ(taken.commands.at(0).extraValues[3], 11);
    EXPECT_EQ(taken.dependencySignature.keys[4], "k5");
}

TEST(RecordValues, MovedFromCommandKeepsItsValues) {
    render_command source = test::sample_command("w1", "clipPush");
    source.sequence = 3;
    source.extraGroup = {"a", "b", "c", "d"};
    source.extraQuad = {1, 2, 3, 4};
    source.extraValues[6] = 7;
    source.skipGlyphResolution = true;
    render_command target;
    target = std::move(source);
    EXPECT_TRUE(source.owner.empty());
    EXPECT_TRUE(source.kind.empty());
    EXPECT_TRUE(source.extraGroup.text1.empty());
    EXPECT_TRUE(source.extraGroup.text4.empty());
    EXPECT_EQ(source.sequence, 3);
    EXPECT_EQ(source.extraQuad.value4, 4);
    EXPECT_EQ(source.extraValues[6], 7);
    EXPECT_TRUE(source.skipGlyphResolution);
    EXPECT_EQ(command_signature(target).substr(0, 28), "command-v1|3|2:w1|8:clipPush");
}

TEST(RecordValues, MovedFromAdmissionAndDeltaHaveEmptyLists) {
    owner_admission admission = initial_admission("w1", 4);
    admission.validations = 2;
    admission.paints.push_back(test::sample_paint());
    admission.ownerBinding.paintRows = {0, -1};
    admission.ownerBinding.firstSequence = 5;
    const owner_admission taken(std::move(admission));
    EXPECT_TRUE(admission.message.empty());
    EXPECT_TRUE(admission.paints.empty());
    EXPECT_TRUE(admission.ownerBinding.ownerId.empty());
    EXPECT_TRUE(admission.ownerBinding.paintRows.empty());
    EXPECT_EQ(admission.validations, 2);
    EXPECT_EQ(admission.ownerBinding.generation, 4);
    EXPECT_EQ(admission.ownerBinding.firstSequence, 5);
    EXPECT_EQ(taken.paints.size(), 1u);

    resource_delta delta{"surface",
                         {test::sample_paint()},
                         {test::sample_image()},
                         {test::sample_glyph()},
                         {test::sample_clip()},
                         {test::sample_transform()}};
    resource_delta moved(std::move(delta));
    EXPECT_TRUE(delta.surface.empty());
    EXPECT_TRUE(delta.paints.empty() && delta.images.empty() && delta.glyphs.empty() && delta.clips.empty() &&
                delta.transforms.empty());
    EXPECT_EQ(moved.transforms.size(), 1u);
}

}  // namespace
}  // namespace orvo
