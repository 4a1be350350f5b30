// Value semantics of the render records and the starting admission report:
// a copy signs like its source, every field of a fragment and of a command
// reaches its signature, and a moved-from record keeps its numbers.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/render_resources/signatures.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::field_change;
using test::repeat;

// Exercises the render records as plain values, in three groups. The first checks that a new
// admission report carries the given owner and generation and otherwise holds its starting values.
// The second applies tables of single-field changes and expects a new signature from each. The
// third moves records by construction or assignment and then reads the source on purpose,
// expecting empty texts and lists but unchanged numbers and flags.
void expect_untouched_start(const owner_admission& admission) {
    // A report starts as a refusal, so code that stops halfway leaves a failed admission and not
    // an accidental success.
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
    // Both ends of the sequence range start at -1, so a zero-initialised binding would fail here.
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
    // An empty owner and generation 0 are taken as they are; no rule is applied at this point.
    const owner_admission empty = initial_admission("", 0);
    expect_untouched_start(empty);
    EXPECT_EQ(empty.ownerBinding.ownerId, "");
    EXPECT_EQ(empty.ownerBinding.generation, 0);

    // The braces look like a message placeholder and must come back literally, which shows that
    // the owner id is not run through formatting. The negative generation must survive too.
    const owner_admission named = initial_admission("w1.{0}", -7);
    expect_untouched_start(named);
    EXPECT_EQ(named.ownerBinding.ownerId, "w1.{0}");
    EXPECT_EQ(named.ownerBinding.generation, -7);
}

// A copy signs like its source, and each field changed alone changes the
// signature: no field is left out or stands in for another.
template <typename Record, typename Sign>
void expect_every_field_signed(const Record& base, Sign sign, const std::vector<field_change<Record>>& changes) {
    const Record copy = base;
    EXPECT_EQ(sign(copy), sign(base));
    for (const auto& [name, change] : changes) {
        // A fresh copy per row keeps the changes apart, so a field missing from the signature
        // cannot be covered by an earlier change.
        Record changed = base;
        change(changed);
        EXPECT_NE(sign(changed), sign(base)) << name;
    }
}

TEST(RecordValues, EveryFragmentFieldIsSigned) {
    // Layout and ink bounds are equal in the sample, so separate rows are needed to show that both
    // are signed. Some new values repeat text found elsewhere in the fragment: source becomes
    // "deps", which the dependency source already holds. The last row appends a copy of the
    // existing command, so a repeated command must count as well.
    std::vector<field_change<owner_fragment>> changes{
        {"ownerId", [](owner_fragment& f) { f.ownerId = "w2"; }},
        {"generation", [](owner_fragment& f) { f.generation = 2; }},
        {"extra", [](owner_fragment& f) { f.extra = 1; }},
        {"layout x", [](owner_fragment& f) { f.layoutBounds.x = 1; }},
        {"layout y", [](owner_fragment& f) { f.layoutBounds.y = 1; }},
        {"layout width", [](owner_fragment& f) { f.layoutBounds.width = 1; }},
        {"layout height", [](owner_fragment& f) { f.layoutBounds.height = 1; }},
        {"ink x", [](owner_fragment& f) { f.inkBounds.x = 1; }},
        {"ink y", [](owner_fragment& f) { f.inkBounds.y = 1; }},
        {"ink width", [](owner_fragment& f) { f.inkBounds.width = 1; }},
        {"ink height", [](owner_fragment& f) { f.inkBounds.height = 1; }},
        {"dependency source", [](owner_fragment& f) { f.dependencySignature.source = "k1"; }},
        {"source", [](owner_fragment& f) { f.source = "deps"; }},
        {"command count", [](owner_fragment& f) { f.commands.push_back(f.commands[0]); }},
    };
    // One row per key, built from the constant so that the table follows its value. The index is
    // captured by value because the lambdas run after the loop has ended. The sample keys are k1
    // to k5, so "k0" is new in each position.
    for (std::size_t key = 0; key < dependency_key_count; ++key) {
        changes.push_back(
            {"key " + std::to_string(key + 1), [key](owner_fragment& f) { f.dependencySignature.keys[key] = "k0"; }});
    }
    expect_every_field_signed(test::sample_fragment(), fragment_signature, changes);
}

TEST(RecordValues, EveryCommandFieldIsSigned) {
    // The sample sets just owner and kind; the other rows move a field away from its default. Kind
    // stays "rect" outside its own row, so image and clip fields must be signed even for a
    // rectangle. The transformId row requires the default and the explicit "identity" to sign
    // differently.
    std::vector<field_change<render_command>> changes{
        {"sequence", [](render_command& c) { c.sequence = 1; }},
        {"owner", [](render_command& c) { c.owner = "w1.a"; }},
        {"kind", [](render_command& c) { c.kind = "image"; }},
        {"extraText1", [](render_command& c) { c.extraText1 = "x"; }},
        {"extraText2", [](render_command& c) { c.extraText2 = "x"; }},
        {"resourceId", [](render_command& c) { c.resourceId = "x"; }},
        {"imageGeneration", [](render_command& c) { c.imageGeneration = 1; }},
        {"paintId", [](render_command& c) { c.paintId = "x"; }},
        {"clipId", [](render_command& c) { c.clipId = "x"; }},
        {"transformId", [](render_command& c) { c.transformId = "identity"; }},
        {"quad value1", [](render_command& c) { c.extraQuad.value1 = 1; }},
        {"quad value2", [](render_command& c) { c.extraQuad.value2 = 1; }},
        {"quad value3", [](render_command& c) { c.extraQuad.value3 = 1; }},
        {"quad value4", [](render_command& c) { c.extraQuad.value4 = 1; }},
        {"extraText3", [](render_command& c) { c.extraText3 = "x"; }},
        {"extraText4", [](render_command& c) { c.extraText4 = "x"; }},
        {"group text1", [](render_command& c) { c.extraGroup.text1 = "x"; }},
        {"group text2", [](render_command& c) { c.extraGroup.text2 = "x"; }},
        {"group text3", [](render_command& c) { c.extraGroup.text3 = "x"; }},
        {"group text4", [](render_command& c) { c.extraGroup.text4 = "x"; }},
        {"skipGlyphResolution", [](render_command& c) { c.skipGlyphResolution = true; }},
    };
    // Each slot in turn becomes -1 while the others keep their defaults, so every position has to
    // reach the signature.
    for (std::size_t value = 0; value < command_extra_value_count; ++value) {
        changes.push_back(
            {"extraValue" + std::to_string(value + 1), [value](render_command& c) { c.extraValues[value] = -1; }});
    }
    expect_every_field_signed(test::sample_command("w1", "rect"), command_signature, changes);
}

// Texts long enough to live on the heap and short enough to live inline are
// both emptied by a move.
render_image image_with_texts(const std::string& text) {
    // Only three texts are replaced, so the numbers stay those of the sample and can be checked
    // after the move. The payload need not be hexadecimal, because no validator runs here.
    render_image image = test::sample_image();
    image.id = text;
    image.payload = text + text;
    image.source = text;
    return image;
}

// The standard leaves a moved-from std::string valid but with unspecified contents. Empty texts
// are therefore a stronger promise, which these checks hold the record to. The numbers below are
// those of the sample image.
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
    // One character fits the inline buffer of common string implementations, while 20 * 10 = 200
    // characters do not, so both ways of moving a string are covered.
    for (const std::string& text : {std::string("s"), repeat("long text ", 20)}) {
        render_image source = image_with_texts(text);
        const render_image taken(std::move(source));
        expect_moved_from_image(source);
        EXPECT_EQ(taken.id, text);
        EXPECT_EQ(taken.payload, text + text);

        render_image assigned_from = image_with_texts(text);
        // The target already owns long texts. An assignment that merely swapped the two records
        // would leave these old texts in the source, and the check below would fail.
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
    // Distinct values in the fragment and inside its command show whether nested data arrives
    // along with the rest.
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
    // at() throws if the command list did not arrive, where plain indexing would read outside an
    // empty vector.
    EXPECT_EQ(taken.commands.at(0).extraValues[3], 11);
    EXPECT_EQ(taken.dependencySignature.keys[4], "k5");
}

TEST(RecordValues, MovedFromCommandKeepsItsValues) {
    render_command source = test::sample_command("w1", "clipPush");
    // Numbers and the flag are set to recognisable values, so the checks on the source can tell
    // kept values from reset ones.
    source.sequence = 3;
    source.extraGroup = {"a", "b", "c", "d"};
    source.extraQuad = {1, 2, 3, 4};
    source.extraValues[6] = 7;
    source.skipGlyphResolution = true;
    // Default construction followed by assignment exercises move assignment, where the fragment
    // test uses move construction.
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
    // The first 28 characters are the version tag, the sequence as a plain number, then owner and
    // kind with their byte counts: "w1" has 2 and "clipPush" has 8. This pins the start of the
    // format, so reordering these fields or changing the tag breaks the test.
    EXPECT_EQ(command_signature(target).substr(0, 28), "command-v1|3|2:w1|8:clipPush");
}

TEST(RecordValues, MovedFromAdmissionAndDeltaHaveEmptyLists) {
    // The message is nonempty from the start, so finding it empty later proves that it was moved
    // and not simply never set.
    owner_admission admission = initial_admission("w1", 4);
    admission.validations = 2;
    admission.paints.push_back(test::sample_paint());
    admission.ownerBinding.paintRows = {0, -1};
    admission.ownerBinding.firstSequence = 5;
    const owner_admission taken(std::move(admission));
    EXPECT_TRUE(admission.message.empty());
    EXPECT_TRUE(admission.paints.empty());
    // The binding is a nested record and must follow the same rule as the report around it: texts
    // and lists leave, numbers stay.
    EXPECT_TRUE(admission.ownerBinding.ownerId.empty());
    EXPECT_TRUE(admission.ownerBinding.paintRows.empty());
    EXPECT_EQ(admission.validations, 2);
    EXPECT_EQ(admission.ownerBinding.generation, 4);
    EXPECT_EQ(admission.ownerBinding.firstSequence, 5);
    EXPECT_EQ(taken.paints.size(), 1u);

    // One record in each list, so an empty list after the move means that its content has really
    // left.
    resource_delta delta{"surface",
                         {test::sample_paint()},
                         {test::sample_image()},
                         {test::sample_glyph()},
                         {test::sample_clip()},
                         {test::sample_transform()}};
    resource_delta moved(std::move(delta));
    EXPECT_TRUE(delta.surface.empty());
    // The five lists share a single check, so a failure does not tell which of them kept its
    // content.
    EXPECT_TRUE(delta.paints.empty() && delta.images.empty() && delta.glyphs.empty() && delta.clips.empty() &&
                delta.transforms.empty());
    EXPECT_EQ(moved.transforms.size(), 1u);
}

}  // namespace
}  // namespace orvo
