// Validators of paints, images, glyph alpha masks, clips and transforms: every
// rule, the rule order where two rules fail at once, and extreme values.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvo/render_resources/validation.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::append;
using test::change_case;
using test::expect_messages;
using test::length_cases;
using test::range_cases;
using test::repeat;

using test::int_max;
using test::int_min;

// The length of the id is tested last, after channels, radius and border, and opacity. An empty id
// is refused first, so the messages that quote the id have something to show.
TEST(ValidateRenderPaint, RulesInOrder) {
    const std::string channels = "render paint red requires RGBA channels from 0 through 255";
    const std::string shape = "render paint red requires nonnegative radius and border width";
    const std::string opacity = "render paint red requires opacity from 0 through 100";
    const std::string long_id = "retained paint id exceeds 256 bytes";
    // Rows that break two rules expect the message of the earlier one. An empty expected message
    // means the paint is accepted.
    expect_messages<render_paint>(
        test::sample_paint(), validate_render_paint,
        {
            {"valid", [](render_paint&) {}, ""},
            {"all channels and opacity at their limits",
             [](render_paint& p) {
                 // Zero is valid for the channels and the opacity; a fully transparent paint is
                 // not an error.
                 p.red = p.green = p.blue = p.alpha = 0;
                 p.opacity = 0;
             },
             ""},
            {"radius and border without upper limit", [](render_paint& p) { p.radius = p.borderWidth = int_max; }, ""},
            {"empty id before channels",
             [](render_paint& p) {
                 // The missing id is reported before the bad channel, and its message does not
                 // quote the id.
                 p.id.clear();
                 p.red = -1;
             },
             "render paint requires a nonempty id"},
            {"red -1 before radius -1",
             [](render_paint& p) {
                 // The channels are tested before the radius, so the radius message must not
                 // appear.
                 p.red = -1;
                 p.radius = -1;
             },
             channels},
            {"green 256", [](render_paint& p) { p.green = 256; }, channels},
            {"blue INT32_MIN", [](render_paint& p) { p.blue = int_min; }, channels},
            {"alpha INT32_MAX", [](render_paint& p) { p.alpha = int_max; }, channels},
            {"radius -1", [](render_paint& p) { p.radius = -1; }, shape},
            {"border INT32_MIN before opacity",
             [](render_paint& p) {
                 // Border width shares one rule and one message with the radius, and that rule
                 // runs before the opacity test.
                 p.borderWidth = int_min;
                 p.opacity = 101;
             },
             shape},
            {"opacity 101", [](render_paint& p) { p.opacity = 101; }, opacity},
            {"opacity -1", [](render_paint& p) { p.opacity = -1; }, opacity},
            {"opacity INT32_MIN", [](render_paint& p) { p.opacity = int_min; }, opacity},
            {"257-byte id with opacity 101",
             [](render_paint& p) {
                 // Since the length is tested after the opacity, the message here quotes the whole
                 // 257-byte id instead of complaining about its length.
                 p.id = repeat("a", 257);
                 p.opacity = 101;
             },
             "render paint " + repeat("a", 257) + " requires opacity from 0 through 100"},
            {"257-byte id", [](render_paint& p) { p.id = repeat("a", 257); }, long_id},
            {"256-byte id", [](render_paint& p) { p.id = repeat("a", 256); }, ""},
            {"128 two-byte characters are 256 bytes", [](render_paint& p) { p.id = repeat("\xC3\xA9", 128); }, ""},
            {"one more byte after them", [](render_paint& p) { p.id = repeat("\xC3\xA9", 128) + "a"; }, long_id},
            {"id with braces and bar copied as it is",
             [](render_paint& p) {
                 // The id is copied as data. If the finished message were formatted again, {0} and
                 // {1} would be replaced.
                 p.id = "{0}|{1}";
                 p.red = 256;
             },
             "render paint {0}|{1} requires RGBA channels from 0 through 255"},
        });
}

TEST(ValidateRenderPaint, LimitsAreInclusive) {
    const std::string channels = "render paint red requires RGBA channels from 0 through 255";
    const std::string shape = "render paint red requires nonnegative radius and border width";
    // The rows written out cover the id on both sides of its two limits, 1 and 256 bytes. The
    // numeric fields are added below from their ranges.
    std::vector<change_case<render_paint>> cases{
        {"1-byte id", [](render_paint& p) { p.id = "r"; }, ""},
        {"empty id", [](render_paint& p) { p.id.clear(); }, "render paint requires a nonempty id"},
        {"256-byte id", [](render_paint& p) { p.id = repeat("a", 256); }, ""},
        {"257-byte id", [](render_paint& p) { p.id = repeat("a", 257); }, "retained paint id exceeds 256 bytes"},
    };
    // Each channel gets its own range rows with the same message, so a channel left out of the
    // validator's test, or compared with the wrong limit, shows up under its name.
    append(cases, range_cases<render_paint>("red", &render_paint::red, 0, 255, channels));
    append(cases, range_cases<render_paint>("green", &render_paint::green, 0, 255, channels));
    append(cases, range_cases<render_paint>("blue", &render_paint::blue, 0, 255, channels));
    append(cases, range_cases<render_paint>("alpha", &render_paint::alpha, 0, 255, channels));
    // Radius and border width have a lower limit of 0 and no upper one, which std::nullopt
    // expresses.
    append(cases, range_cases<render_paint>("radius", &render_paint::radius, 0, std::nullopt, shape));
    append(cases, range_cases<render_paint>("border width", &render_paint::borderWidth, 0, std::nullopt, shape));
    // Opacity is a percentage, so its upper limit is 100 and not the 255 of the channels.
    append(cases, range_cases<render_paint>("opacity", &render_paint::opacity, 0, 100,
                                            "render paint red requires opacity from 0 through 100"));
    expect_messages(test::sample_paint(), validate_render_paint, cases);
}

TEST(ValidateRenderImage, CommonRulesInOrder) {
    // One message covers an empty or overlong id, an empty or overlong content identity, and an
    // empty source. It names no image, because the id itself may be what is wrong.
    const std::string identity = "render image requires id/content identity of at most 64 bytes and a source";
    expect_messages<render_image>(
        test::sample_image(), validate_render_image,
        {
            {"valid ready image", [](render_image&) {}, ""},
            {"64-byte id and content identity",
             [](render_image& i) {
                 // Both texts sit exactly at the limit, which is counted in bytes: 32 characters
                 // of two bytes pass in a later row and 33, at 66 bytes, fail.
                 i.id = repeat("i", 64);
                 i.contentIdentity = repeat("c", 64);
             },
             ""},
            {"32 two-byte characters are 64 bytes", [](render_image& i) { i.id = repeat("\xC3\xBC", 32); }, ""},
            {"empty id before kind",
             [](render_image& i) {
                 // The identity rule comes before the kind, so the wrong kind is not mentioned.
                 i.id.clear();
                 i.kind = "picture";
             },
             identity},
            {"65-byte id", [](render_image& i) { i.id = repeat("i", 65); }, identity},
            {"33 two-byte characters", [](render_image& i) { i.id = repeat("\xC3\xBC", 33); }, identity},
            {"empty content identity", [](render_image& i) { i.contentIdentity.clear(); }, identity},
            {"65-byte content identity", [](render_image& i) { i.contentIdentity = repeat("c", 65); }, identity},
            {"empty source", [](render_image& i) { i.source.clear(); }, identity},
            {"kind before generation",
             [](render_image& i) {
                 // The kind is compared exactly, so "Image" is refused, and it is reported ahead
                 // of the generation.
                 i.kind = "Image";
                 i.generation = 0;
             },
             "render image img requires kind=image, received Image"},
            {"empty kind", [](render_image& i) { i.kind.clear(); }, "render image img requires kind=image, received "},
            {"placeholder-like id and kind stay literal",
             [](render_image& i) {
                 // The id asks for {1} and the kind for {0}. If the message were filled in by
                 // repeated replacement, one text could be expanded inside the other; both must
                 // come out as they are.
                 i.id = "{1}";
                 i.kind = "{0}";
             },
             "render image {1} requires kind=image, received {0}"},
            {"generation 0 before format",
             [](render_image& i) {
                 // The generation is tested first, so the unsupported format is not reported.
                 i.generation = 0;
                 i.format = "rgba8";
             },
             "render image img requires a positive generation"},
            {"generation INT32_MIN", [](render_image& i) { i.generation = int_min; },
             "render image img requires a positive generation"},
            {"format before color space",
             [](render_image& i) {
                 // Two unsupported values at once; the format is reported because it is tested
                 // before the color space.
                 i.format = "BGRA8-hex";
                 i.colorSpace = "p3";
             },
             "render image img format BGRA8-hex is unsupported; admitted format is bgra8-hex"},
            {"color space in upper case", [](render_image& i) { i.colorSpace = "sRGB"; },
             "render image img colorSpace sRGB is unsupported; admitted named SDR spaces are srgb, linear-srgb, "
             "display-p3, and rec2020"},
            {"linear-srgb", [](render_image& i) { i.colorSpace = "linear-srgb"; }, ""},
            {"display-p3", [](render_image& i) { i.colorSpace = "display-p3"; }, ""},
            {"rec2020", [](render_image& i) { i.colorSpace = "rec2020"; }, ""},
            {"alpha mode before state",
             [](render_image& i) {
                 // The state decides which further rules apply, and it is looked at only after the
                 // alpha mode has passed.
                 i.alphaMode = "premultiplied";
                 i.state = "gone";
             },
             "render image img requires alphaMode=straight"},
            {"state in upper case", [](render_image& i) { i.state = "Ready"; },
             "render image img has unsupported state Ready"},
        });
}

TEST(ValidateRenderImage, ReadyRulesInOrder) {
    // The ready rules build on each other: residency, sides, byte size, payload length, then the
    // digits. Sides are limited to 512 before they are multiplied, so the product is at most
    // 512*512*4 = 1048576 and the INT32_MAX row cannot overflow it.
    const std::string dimensions = "render image img dimensions must be within 1..512";
    const std::string size = "render image img byte size must equal width*height*4 within 1048576 bytes";
    const std::string length = "render image img BGRA8 hex payload length must equal sizeBytes*2";
    expect_messages<render_image>(
        test::sample_image(), validate_render_image,
        {
            {"not resident before dimensions",
             [](render_image& i) {
                 // A ready image without resident pixels is refused before its sides are looked
                 // at.
                 i.resident = false;
                 i.width = 0;
             },
             "render image img ready state requires resident pixels"},
            {"width 0", [](render_image& i) { i.width = 0; }, dimensions},
            {"height 513", [](render_image& i) { i.height = 513; }, dimensions},
            {"width INT32_MIN", [](render_image& i) { i.width = int_min; }, dimensions},
            {"both sides INT32_MAX", [](render_image& i) { i.width = i.height = int_max; }, dimensions},
            {"dimensions before size",
             [](render_image& i) {
                 // With sides out of range the byte size is not compared at all, so the 0 goes
                 // unreported.
                 i.width = 513;
                 i.sizeBytes = 0;
             },
             dimensions},
            {"size one short", [](render_image& i) { i.sizeBytes = 7; }, size},
            {"size INT32_MIN", [](render_image& i) { i.sizeBytes = int_min; }, size},
            {"size INT32_MAX", [](render_image& i) { i.sizeBytes = int_max; }, size},
            {"size before payload",
             [](render_image& i) {
                 // The sample holds 8 bytes, as the rows with 7 as one short and 9 as one over
                 // show. The size 4 is refused before the payload, which is wrong in both length
                 // and digits.
                 i.sizeBytes = 4;
                 i.payload = "zz";
             },
             size},
            {"payload one digit short", [](render_image& i) { i.payload.pop_back(); }, length},
            {"length before hex test", [](render_image& i) { i.payload = "gg"; }, length},
            {"non-hexadecimal letter g", [](render_image& i) { i.payload[3] = 'g'; },
             "render image img BGRA8 payload contains a non-hexadecimal byte"},
            {"upper-case digits", [](render_image& i) { i.payload = "00112233AABBCCDD"; }, ""},
        });
}

TEST(ValidateRenderImage, PlaceholderRules) {
    // A loading image carries no pixels: it must be nonresident with size 0 and an empty payload.
    // These changes belong together, since any one left out would trigger the placeholder message.
    render_image loading = test::sample_image();
    loading.state = "loading";
    loading.resident = false;
    // Sides are metadata here and may be anything from 0 up, so 5000 and 0 pass although a ready
    // image would be refused for both.
    loading.width = 5000;
    loading.height = 0;
    loading.sizeBytes = 0;
    loading.payload.clear();
    // One message stands for all placeholder rules, so these rows show that a value is refused but
    // not which test refused it.
    const std::string placeholder = "render image img placeholder state requires nonresident empty payload metadata";
    expect_messages<render_image>(
        loading, validate_render_image,
        {
            {"loading 5000 by 0", [](render_image&) {}, ""},
            {"empty state", [](render_image& i) { i.state = "empty"; }, ""},
            {"error state", [](render_image& i) { i.state = "error"; }, ""},
            {"no upper limit on the sides", [](render_image& i) { i.width = i.height = int_max; }, ""},
            {"resident", [](render_image& i) { i.resident = true; }, placeholder},
            {"size 1", [](render_image& i) { i.sizeBytes = 1; }, placeholder},
            {"size INT32_MIN", [](render_image& i) { i.sizeBytes = int_min; }, placeholder},
            {"payload", [](render_image& i) { i.payload = "00"; }, placeholder},
            {"width -1", [](render_image& i) { i.width = -1; }, placeholder},
            {"height INT32_MIN", [](render_image& i) { i.height = int_min; }, placeholder},
            {"common rules first",
             [](render_image& i) {
                 // The alpha mode is tested for any state, before the rules of the placeholder
                 // states.
                 i.alphaMode = "";
                 i.resident = true;
             },
             "render image img requires alphaMode=straight"},
        });
}

// A ready image of the given sides with the byte size and payload that go with them.
void resize_ready(render_image& image, std::int32_t width, std::int32_t height) {
    image.width = width;
    image.height = height;
    // The sides must be nonnegative and small enough for the product to fit 32 bits. The largest
    // here is 513 * 1 * 4 = 2052.
    image.sizeBytes = width * height * 4;
    // Two digits stand for each byte, so 1 by 1 gives 4 bytes and 8 digits. The conversion to
    // size_t comes before the doubling; a negative size would turn into a huge length there.
    image.payload = std::string(static_cast<std::size_t>(image.sizeBytes) * 2, 'a');
}

TEST(ValidateRenderImage, LimitsAreInclusive) {
    const std::string identity = "render image requires id/content identity of at most 64 bytes and a source";
    const std::string dimensions = "render image img dimensions must be within 1..512";
    // Resizing keeps byte size and payload in step with the sides, so a row such as 512 wide
    // passes and 513 wide fails for its side alone. Changing just the width would break the size
    // rule too.
    std::vector<change_case<render_image>> cases{
        {"1-byte source", [](render_image& i) { i.source = "s"; }, ""},
        {"empty source", [](render_image& i) { i.source.clear(); }, identity},
        {"1 by 1", [](render_image& i) { resize_ready(i, 1, 1); }, ""},
        {"width 0", [](render_image& i) { resize_ready(i, 0, 1); }, dimensions},
        {"512 wide", [](render_image& i) { resize_ready(i, 512, 1); }, ""},
        {"513 wide", [](render_image& i) { resize_ready(i, 513, 1); }, dimensions},
        {"height 0", [](render_image& i) { resize_ready(i, 1, 0); }, dimensions},
        {"512 high", [](render_image& i) { resize_ready(i, 1, 512); }, ""},
        {"513 high", [](render_image& i) { resize_ready(i, 1, 513); }, dimensions},
        {"size one over", [](render_image& i) { i.sizeBytes = 9; },
         "render image img byte size must equal width*height*4 within 1048576 bytes"},
        {"payload one digit over", [](render_image& i) { i.payload += "0"; },
         "render image img BGRA8 hex payload length must equal sizeBytes*2"},
    };
    // The id and the content identity have the same limit of 64 bytes and the same message, but
    // each is varied on its own.
    append(cases, length_cases<render_image>("id", &render_image::id, 64, identity));
    append(cases, length_cases<render_image>("content identity", &render_image::contentIdentity, 64, identity));
    // Generation starts at 1 and has no upper limit.
    append(cases, range_cases<render_image>("generation", &render_image::generation, 1, std::nullopt,
                                            "render image img requires a positive generation"));
    expect_messages(test::sample_image(), validate_render_image, cases);
}

TEST(ValidateRenderImage, PlaceholderLimits) {
    // The sides stay as the sample has them, so the rows below move one side at a time away from a
    // valid placeholder.
    render_image loading = test::sample_image();
    loading.state = "loading";
    loading.resident = false;
    loading.sizeBytes = 0;
    loading.payload.clear();
    const std::string placeholder = "render image img placeholder state requires nonresident empty payload metadata";
    // Together with the rows for 1 and INT32_MIN in the test above, this leaves 0 as the only size
    // accepted among those tried.
    std::vector<change_case<render_image>> cases{
        {"size -1", [](render_image& i) { i.sizeBytes = -1; }, placeholder},
    };
    // The lower limit is 0 here, where a ready image needs at least 1, and there is no upper
    // limit.
    append(cases, range_cases<render_image>("width", &render_image::width, 0, std::nullopt, placeholder));
    append(cases, range_cases<render_image>("height", &render_image::height, 0, std::nullopt, placeholder));
    expect_messages(loading, validate_render_image, cases);
}

TEST(ValidateRenderImage, LargestReadyImage) {
    render_image image = test::sample_image();
    image.width = 512;
    image.height = 512;
    // 512 * 512 * 4 = 1048576 bytes is both the exact size for these sides and the largest size
    // allowed, so the two parts of the size rule meet here.
    image.sizeBytes = 1048576;
    // Two digits for each of the 1048576 bytes.
    image.payload = std::string(2097152, 'f');
    EXPECT_EQ(validate_render_image(image), "");
    // Size and payload still belong to 512 by 512, but the sides are tested first, so the message
    // is about the dimensions.
    image.width = 513;
    EXPECT_EQ(validate_render_image(image), "render image img dimensions must be within 1..512");
}

TEST(ValidateRenderGlyphAlpha, RulesInOrder) {
    // Kept without its prefix so that rows can put another prefix in front or cut the digest
    // short.
    const std::string digest = test::sample_glyph_digest;
    // The identity must be the lower-case prefix followed by exactly 64 hexadecimal digits of
    // either case, 71 bytes in all.
    const std::string id = "sha256:" + digest;
    // This message leaves out the id, since the id is what failed; the messages below quote it
    // because by then it has passed.
    const std::string identity = "render glyph alpha resource requires a sha256 content identity";
    const std::string dimensions = "render glyph alpha resource " + id + " dimensions must be within 1..4096";
    const std::string packing = "render glyph alpha resource " + id + " requires tightly packed rows within 512 KiB";
    const std::string payload = "render glyph alpha resource " + id + " payload must be exact A8 hexadecimal data";
    // The lambdas that use digest hold a reference to the local variable above, so the rows have
    // to be run before this test returns.
    expect_messages<render_glyph_alpha>(
        test::sample_glyph(), validate_render_glyph_alpha,
        {
            {"valid", [](render_glyph_alpha&) {}, ""},
            {"upper-case digits", [](render_glyph_alpha& g) { g.id = "sha256:" + test::repeat("ABCDEF0123456789", 4); },
             ""},
            {"upper-case prefix", [&](render_glyph_alpha& g) { g.id = "SHA256:" + digest; }, identity},
            {"63 digits", [&](render_glyph_alpha& g) { g.id.pop_back(); }, identity},
            {"65 digits", [&](render_glyph_alpha& g) { g.id += "a"; }, identity},
            {"empty id before source",
             [](render_glyph_alpha& g) {
                 // A wrong id is reported before the missing source.
                 g.id.clear();
                 g.source.clear();
             },
             identity},
            {"non-hex digit", [&](render_glyph_alpha& g) { g.id.back() = 'g'; }, identity},
            {"71 bytes ending in a two-byte character",
             [&](render_glyph_alpha& g) { g.id = "sha256:" + digest.substr(0, 62) + "\xC3\xA4"; }, identity},
            {"source before format",
             [](render_glyph_alpha& g) {
                 // The source is tested before the format, and its message can quote the id
                 // because the id is still valid.
                 g.source.clear();
                 g.format = "";
             },
             "render glyph alpha resource " + id + " requires a source"},
            {"format before dimensions",
             [](render_glyph_alpha& g) {
                 // The format comparison is exact and comes before the sides, so the width of 0 is
                 // not reported.
                 g.format = "a8-unorm";
                 g.width = 0;
             },
             "render glyph alpha resource " + id + " format must be a8-unorm-hex"},
            {"width 0", [](render_glyph_alpha& g) { g.width = 0; }, dimensions},
            {"height 4097", [](render_glyph_alpha& g) { g.height = 4097; }, dimensions},
            {"width INT32_MIN", [](render_glyph_alpha& g) { g.width = g.rowBytes = int_min; }, dimensions},
            {"both sides INT32_MAX", [](render_glyph_alpha& g) { g.width = g.height = g.rowBytes = int_max; },
             dimensions},
            {"row bytes differ from width", [](render_glyph_alpha& g) { g.rowBytes = 3; }, packing},
            {"byte size differs from the area", [](render_glyph_alpha& g) { g.byteSize = 5; }, packing},
            {"byte size INT32_MIN", [](render_glyph_alpha& g) { g.byteSize = int_min; }, packing},
            {"1024 by 1024 is above 512 KiB",
             [](render_glyph_alpha& g) {
                 // Each side is within 4096 and the byte size matches the area, but 1024 * 1024 =
                 // 1048576 is twice the 524288 bytes allowed. The limit on the area is separate
                 // from the limit on the sides.
                 g.width = g.height = g.rowBytes = 1024;
                 g.byteSize = 1048576;
             },
             packing},
            {"4096 by 4096 at its exact area",
             [](render_glyph_alpha& g) {
                 // The largest sides allowed give 16777216 bytes, which fits 32 bits. The refusal
                 // therefore comes from the 512 KiB limit and not from a wrapped product.
                 g.width = g.height = g.rowBytes = 4096;
                 g.byteSize = 16777216;
             },
             packing},
            {"packing before payload",
             [](render_glyph_alpha& g) {
                 // The sample is 2 wide, so rows of 1 byte are not tight. That is reported before
                 // the payload, which is also wrong.
                 g.rowBytes = 1;
                 g.payload.clear();
             },
             packing},
            {"payload one digit short", [](render_glyph_alpha& g) { g.payload.pop_back(); }, payload},
            {"payload of the right length with z", [](render_glyph_alpha& g) { g.payload[0] = 'z'; }, payload},
        });
}

// A mask of the given sides with tightly packed rows and a payload that fits.
void resize_glyph(render_glyph_alpha& glyph, std::int32_t width, std::int32_t height) {
    glyph.width = width;
    glyph.height = height;
    // Tight packing means one byte per pixel and no padding, so the row length has to follow the
    // width.
    glyph.rowBytes = width;
    // The area must fit 32 bits and must not be negative. The largest one used here is 130 * 4033
    // = 524290.
    glyph.byteSize = width * height;
    // Two digits per byte; a side of 0 gives an empty payload, which leaves the dimension as the
    // fault to report.
    glyph.payload = std::string(static_cast<std::size_t>(glyph.byteSize) * 2, 'f');
}

TEST(ValidateRenderGlyphAlpha, LimitsAreInclusive) {
    const std::string id = "sha256:" + test::sample_glyph_digest;
    const std::string dimensions = "render glyph alpha resource " + id + " dimensions must be within 1..4096";
    // The limit is 524288 bytes. The next area, 524289, is 3 * 174763, and 174763 is prime, so no
    // sides up to 4096 can produce it. The first area above the limit that they can reach is
    // 524290, as 130 by 4033.
    const std::string packing = "render glyph alpha resource " + id + " requires tightly packed rows within 512 KiB";
    // Rows that resize keep rows, size and payload consistent, so only the sides or the area can
    // be at fault. Rows that set one field leave the others at the 2 by 2 sample with 4 bytes.
    expect_messages<render_glyph_alpha>(
        test::sample_glyph(), validate_render_glyph_alpha,
        {
            {"1-byte source", [](render_glyph_alpha& g) { g.source = "s"; }, ""},
            {"1 by 1", [](render_glyph_alpha& g) { resize_glyph(g, 1, 1); }, ""},
            {"width 0", [](render_glyph_alpha& g) { resize_glyph(g, 0, 1); }, dimensions},
            {"4096 wide", [](render_glyph_alpha& g) { resize_glyph(g, 4096, 1); }, ""},
            {"4097 wide", [](render_glyph_alpha& g) { resize_glyph(g, 4097, 1); }, dimensions},
            {"height 0", [](render_glyph_alpha& g) { resize_glyph(g, 1, 0); }, dimensions},
            {"4096 high", [](render_glyph_alpha& g) { resize_glyph(g, 1, 4096); }, ""},
            {"4097 high", [](render_glyph_alpha& g) { resize_glyph(g, 1, 4097); }, dimensions},
            {"row bytes one short", [](render_glyph_alpha& g) { g.rowBytes = 1; }, packing},
            {"byte size one short", [](render_glyph_alpha& g) { g.byteSize = 3; }, packing},
            {"smallest area above 512 KiB", [](render_glyph_alpha& g) { resize_glyph(g, 130, 4033); }, packing},
            {"payload one digit over", [](render_glyph_alpha& g) { g.payload += "0"; },
             "render glyph alpha resource " + id + " payload must be exact A8 hexadecimal data"},
        });
}

TEST(ValidateRenderGlyphAlpha, LargestMask) {
    render_glyph_alpha glyph = test::sample_glyph();
    // 512 * 1024 is exactly 524288, so this mask sits on the limit and must pass. Its payload
    // takes 1048576 digits, here in upper case.
    glyph.width = 512;
    glyph.rowBytes = 512;
    glyph.height = 1024;
    glyph.byteSize = 524288;
    glyph.payload = std::string(1048576, 'A');
    EXPECT_EQ(validate_render_glyph_alpha(glyph), "");
}

TEST(ValidateRenderClip, RulesInOrder) {
    // An empty and an overlong id share one message, unlike the paint, which has a message for
    // each.
    const std::string id_rule = "retained resource clip requires an id of 1..256 bytes";
    // Clips do not go through the bounded geometry check: positions may be any 32-bit value, and
    // the sizes and the radius have no upper limit.
    const std::string bounds = "retained resource clip c requires positive bounds and a nonnegative radius";
    expect_messages<render_clip>(
        test::sample_clip(), validate_render_clip,
        {
            {"valid", [](render_clip&) {}, ""},
            {"x -5000000", [](render_clip& c) { c.bounds.x = -5000000; }, ""},
            {"x and y at the extremes",
             [](render_clip& c) {
                 // Both extremes pass with the sample's sizes, so the validator must not depend on
                 // adding position and size, which would overflow for INT32_MAX.
                 c.bounds.x = int_min;
                 c.bounds.y = int_max;
             },
             ""},
            {"no upper limits", [](render_clip& c) { c.bounds.width = c.bounds.height = c.radius = int_max; }, ""},
            {"256-byte id", [](render_clip& c) { c.id = repeat("c", 256); }, ""},
            {"empty id before bounds",
             [](render_clip& c) {
                 // The id is tested before the bounds, whose message quotes it.
                 c.id.clear();
                 c.bounds.width = 0;
             },
             id_rule},
            {"257-byte id", [](render_clip& c) { c.id = repeat("c", 257); }, id_rule},
            {"width 0", [](render_clip& c) { c.bounds.width = 0; }, bounds},
            {"height INT32_MIN", [](render_clip& c) { c.bounds.height = int_min; }, bounds},
            {"radius -1", [](render_clip& c) { c.radius = -1; }, bounds},
        });
}

TEST(ValidateRenderTransform, RulesInOrder) {
    // The rules run in the order of these messages, after the two rules about the id. X and Y
    // share a message for translation and for scale, so the text does not tell which of them
    // failed.
    const std::string translation = "render transform t translation must be within -1000000..1000000";
    const std::string scale = "render transform t scale must be within 1..10000 percent";
    const std::string rotation = "render transform t rotation must be within -360000..360000 millidegrees";
    expect_messages<render_transform>(
        test::sample_transform(), validate_render_transform,
        {
            {"valid", [](render_transform&) {}, ""},
            {"every limit reached",
             [](render_transform& t) {
                 // Each value here is itself allowed, and together they use the low and high ends
                 // in turn. A rotation of 360000 millidegrees is one full turn, valid in both
                 // directions.
                 t.translateX = -1000000;
                 t.translateY = 1000000;
                 t.scaleX = 1;
                 t.scaleY = 10000;
                 t.rotation = -360000;
             },
             ""},
            {"rotation 360000", [](render_transform& t) { t.rotation = 360000; }, ""},
            {"Identity is an ordinary id", [](render_transform& t) { t.id = "Identity"; }, ""},
            {"64-byte id", [](render_transform& t) { t.id = repeat("t", 64); }, ""},
            {"empty id", [](render_transform& t) { t.id.clear(); },
             "render transform requires a nonempty id of at most 64 bytes"},
            {"65-byte id", [](render_transform& t) { t.id = repeat("t", 65); },
             "render transform requires a nonempty id of at most 64 bytes"},
            {"identity before translation",
             [](render_transform& t) {
                 // The reserved name is refused exactly as spelled, in lower case, and before any
                 // number is looked at; "Identity" passes in an earlier row.
                 t.id = "identity";
                 t.translateX = int_max;
             },
             "render transform id identity is reserved for the built-in identity transform"},
            {"translateX 1000001", [](render_transform& t) { t.translateX = 1000001; }, translation},
            {"translateX INT32_MIN", [](render_transform& t) { t.translateX = int_min; }, translation},
            {"translateY -1000001 before scale",
             [](render_transform& t) {
                 // The translation is tested on both axes before the scale, so a fault in Y still
                 // comes ahead of the zero scale.
                 t.translateY = -1000001;
                 t.scaleX = 0;
             },
             translation},
            {"scaleX 0", [](render_transform& t) { t.scaleX = 0; }, scale},
            {"scaleY 10001", [](render_transform& t) { t.scaleY = 10001; }, scale},
            {"scaleY INT32_MIN before rotation",
             [](render_transform& t) {
                 // The scale is tested before the rotation, though both are far out of range.
                 t.scaleY = int_min;
                 t.rotation = int_max;
             },
             scale},
            {"rotation 360001", [](render_transform& t) { t.rotation = 360001; }, rotation},
            {"rotation INT32_MIN", [](render_transform& t) { t.rotation = int_min; }, rotation},
        });
}

TEST(ValidateRenderClip, LimitsAreInclusive) {
    const std::string bounds = "retained resource clip c requires positive bounds and a nonnegative radius";
    // An empty id and one above 256 bytes are expected to give the same message.
    std::vector<change_case<render_clip>> cases =
        length_cases<render_clip>("id", &render_clip::id, 256, "retained resource clip requires an id of 1..256 bytes");
    // The width lies inside bounds, where a pointer to a member of render_clip cannot reach. The
    // lambda returns a reference, with its type spelled out, because a plain lambda would return a
    // copy and a change made to it would not reach the clip.
    append(cases,
           range_cases<render_clip>(
               "width", [](render_clip& c) -> std::int32_t& { return c.bounds.width; }, 1, std::nullopt, bounds));
    // Height has the same limits as width but needs its own rows, so that a test that covers just
    // one of them is noticed.
    append(cases,
           range_cases<render_clip>(
               "height", [](render_clip& c) -> std::int32_t& { return c.bounds.height; }, 1, std::nullopt, bounds));
    // The radius is a direct member, so a member pointer is enough. It may be 0, while width and
    // height start at 1.
    append(cases, range_cases<render_clip>("radius", &render_clip::radius, 0, std::nullopt, bounds));
    expect_messages(test::sample_clip(), validate_render_clip, cases);
}

TEST(ValidateRenderTransform, LimitsAreInclusive) {
    const std::string translation = "render transform t translation must be within -1000000..1000000";
    const std::string scale = "render transform t scale must be within 1..10000 percent";
    // The limit is 64 bytes here, not the 256 of paints and clips, and the empty id shares the
    // message.
    std::vector<change_case<render_transform>> cases = length_cases<render_transform>(
        "id", &render_transform::id, 64, "render transform requires a nonempty id of at most 64 bytes");
    // The range is symmetric, so a limit with the wrong sign or a comparison that leaves out the
    // limit itself shows at one end or the other.
    append(cases,
           range_cases<render_transform>("translateX", &render_transform::translateX, -1000000, 1000000, translation));
    append(cases,
           range_cases<render_transform>("translateY", &render_transform::translateY, -1000000, 1000000, translation));
    // Scale is in percent: 1 is the smallest and 10000, a hundredfold, the largest. Zero and
    // negative values are refused.
    append(cases, range_cases<render_transform>("scaleX", &render_transform::scaleX, 1, 10000, scale));
    append(cases, range_cases<render_transform>("scaleY", &render_transform::scaleY, 1, 10000, scale));
    // Both ends are a full turn of 360 degrees, counted in thousandths, and both are accepted.
    append(cases,
           range_cases<render_transform>("rotation", &render_transform::rotation, -360000, 360000,
                                         "render transform t rotation must be within -360000..360000 millidegrees"));
    expect_messages(test::sample_transform(), validate_render_transform, cases);
}

}  // namespace
}  // namespace orvo
