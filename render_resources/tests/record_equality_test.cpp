// Field equality of the five resource kinds agrees with signature equality:
// a copy is equal with the same signature, and every single-field change makes
// both differ.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orvo/render_resources/signatures.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::field_change;

// Runs each resource kind through one shared check that compares its equality function with its
// signature function. A test supplies a sample record and a table of named changes, one per field,
// and the helper applies each change to its own copy. The last test instead changes two
// neighbouring texts at once, to show that the signature keeps the border between them. A field
// added to a record needs a row in its table, because nothing here detects a missing one.
template <typename Record, typename Equal, typename Sign>
void expect_agreement(const Record& base, Equal equal, Sign sign, const std::vector<field_change<Record>>& changes) {
    // A separate object, so the two checks below cannot succeed merely by comparing addresses.
    const Record copy = base;
    EXPECT_TRUE(equal(base, copy));
    EXPECT_EQ(sign(base), sign(copy));
    for (const auto& [name, change] : changes) {
        // Each row starts again from the base; otherwise changes would pile up and an ignored
        // field could hide behind an earlier difference.
        Record changed = base;
        change(changed);
        // Both argument orders are tried, which catches a comparison that is not symmetric. The
        // streamed name tells which row failed.
        EXPECT_FALSE(equal(base, changed)) << name;
        EXPECT_FALSE(equal(changed, base)) << name;
        EXPECT_NE(sign(base), sign(changed)) << name;
    }
}

// Neither function is expected to validate: blue is set to -1, which the paint validator refuses,
// yet it must still count as a difference. The id row changes only the case of one letter.
TEST(RecordEquality, PaintFields) {
    expect_agreement<render_paint>(test::sample_paint(), paint_equal, paint_signature,
                                   {
                                       {"id", [](render_paint& p) { p.id = "Red"; }},
                                       {"red", [](render_paint& p) { p.red = 254; }},
                                       {"green", [](render_paint& p) { p.green = 1; }},
                                       {"blue", [](render_paint& p) { p.blue = -1; }},
                                       {"alpha", [](render_paint& p) { p.alpha = 0; }},
                                       {"radius", [](render_paint& p) { p.radius = 5; }},
                                       {"borderWidth", [](render_paint& p) { p.borderWidth = 0; }},
                                       {"opacity", [](render_paint& p) { p.opacity = 99; }},
                                   });
}

// Rows change one field without adjusting those that depend on it, so the changed records need not
// be valid images. With width 1, for example, sizeBytes stays 8 although 1 * 1 * 4 is 4. The
// "payload case" row spells the same eight bytes in capital digits and must still differ, because
// the payload is compared as text and not as decoded data.
TEST(RecordEquality, ImageFields) {
    expect_agreement<render_image>(test::sample_image(), image_equal, image_signature,
                                   {
                                       {"id", [](render_image& i) { i.id += "x"; }},
                                       {"kind", [](render_image& i) { i.kind = "Image"; }},
                                       {"generation", [](render_image& i) { i.generation = 2; }},
                                       {"width", [](render_image& i) { i.width = 1; }},
                                       {"height", [](render_image& i) { i.height = 2; }},
                                       {"sizeBytes", [](render_image& i) { i.sizeBytes = 0; }},
                                       {"format", [](render_image& i) { i.format = "a8"; }},
                                       {"colorSpace", [](render_image& i) { i.colorSpace = "rec2020"; }},
                                       {"alphaMode", [](render_image& i) { i.alphaMode = ""; }},
                                       {"state", [](render_image& i) { i.state = "loading"; }},
                                       {"resident", [](render_image& i) { i.resident = false; }},
                                       {"contentIdentity", [](render_image& i) { i.contentIdentity = "content-2"; }},
                                       {"payload case", [](render_image& i) { i.payload = "00112233AABBCCDD"; }},
                                       {"source", [](render_image& i) { i.source = "other"; }},
                                   });
}

// The id row turns the final f of the digest into F, so a comparison that ignored case or stopped
// before the last character would fail. The source row appends the character that separates fields
// in a signature, and the format row leaves an empty text.
TEST(RecordEquality, GlyphFields) {
    expect_agreement<render_glyph_alpha>(test::sample_glyph(), glyph_equal, glyph_signature,
                                         {
                                             {"id", [](render_glyph_alpha& g) { g.id.back() = 'F'; }},
                                             {"width", [](render_glyph_alpha& g) { g.width = 4; }},
                                             {"height", [](render_glyph_alpha& g) { g.height = 1; }},
                                             {"rowBytes", [](render_glyph_alpha& g) { g.rowBytes = 0; }},
                                             {"byteSize", [](render_glyph_alpha& g) { g.byteSize = 8; }},
                                             {"format", [](render_glyph_alpha& g) { g.format.clear(); }},
                                             {"payload", [](render_glyph_alpha& g) { g.payload.pop_back(); }},
                                             {"source", [](render_glyph_alpha& g) { g.source = "test|"; }},
                                         });
}

// The x row turns -5 into 5, which catches a comparison or signature that loses the sign. Width
// becomes 20 and height becomes 10, each taking the value the other side already has, so the two
// sides must be told apart by their place.
TEST(RecordEquality, ClipFields) {
    expect_agreement<render_clip>(test::sample_clip(), clip_equal, clip_signature,
                                  {
                                      {"id", [](render_clip& c) { c.id = "C"; }},
                                      {"x", [](render_clip& c) { c.bounds.x = 5; }},
                                      {"y", [](render_clip& c) { c.bounds.y = -1; }},
                                      {"width", [](render_clip& c) { c.bounds.width = 20; }},
                                      {"height", [](render_clip& c) { c.bounds.height = 10; }},
                                      {"radius", [](render_clip& c) { c.radius = 1; }},
                                  });
}

// Rotation goes from 0 to 360000 millidegrees, a full turn that would look the same when drawn.
// The records must still differ, so neither function may reduce angles first. The scale rows step
// one percent to either side of 100.
TEST(RecordEquality, TransformFields) {
    expect_agreement<render_transform>(test::sample_transform(), transform_equal, transform_signature,
                                       {
                                           {"id", [](render_transform& t) { t.id = "t2"; }},
                                           {"translateX", [](render_transform& t) { t.translateX = -1; }},
                                           {"translateY", [](render_transform& t) { t.translateY = 1; }},
                                           {"scaleX", [](render_transform& t) { t.scaleX = 101; }},
                                           {"scaleY", [](render_transform& t) { t.scaleY = 99; }},
                                           {"rotation", [](render_transform& t) { t.rotation = 360000; }},
                                       });
}

// Without the length prefixes both images would read "...|srgb|x|y|...".
TEST(RecordEquality, TextSplitAcrossNeighbouringFields) {
    render_image left = test::sample_image();
    render_image right = left;
    // With length prefixes the left image signs these two fields as 6:srgb|x|1:y and the right one
    // as 4:srgb|3:x|y, so the same run of characters stays distinguishable.
    left.colorSpace = "srgb|x";
    left.alphaMode = "y";
    right.colorSpace = "srgb";
    right.alphaMode = "x|y";
    // Equality has to see the difference as well; if just one of the two functions did, they would
    // disagree about the same pair.
    EXPECT_FALSE(image_equal(left, right));
    EXPECT_NE(image_signature(left), image_signature(right));
}

}  // namespace
}  // namespace orvo
