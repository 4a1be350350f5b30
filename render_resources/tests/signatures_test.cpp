// Canonical signatures: worked examples of every kind, literal copying of
// field texts, and what a fragment's and a command's signature cover.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "orvo/render_resources/signatures.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::repeat;
using test::sample_command;

// The length counts bytes and ends at the first colon, so a field can be cut out by its length
// alone. "a|b|c|d|e|f|" gives 12 and keeps its bars, which therefore cannot be taken for the bars
// between fields.
TEST(LengthPrefixed, Cases) {
    EXPECT_EQ(length_prefixed(""), "0:");
    EXPECT_EQ(length_prefixed("red"), "3:red");
    EXPECT_EQ(length_prefixed("a|b|c|d|e|f|"), "12:a|b|c|d|e|f|");
    EXPECT_EQ(length_prefixed("{0}{1}"), "6:{0}{1}");
    // One character, but two bytes in UTF-8, so the length is 2.
    EXPECT_EQ(length_prefixed("\xC3\xBC"), "2:\xC3\xBC");
    // The explicit lengths are needed: built from the bare literals, the strings would stop at the
    // NUL after "a". The expected result is 5 bytes, 3 of them the text.
    EXPECT_EQ(length_prefixed(std::string("a\0b", 3)), std::string("3:a\0b", 5));
    EXPECT_EQ(length_prefixed(repeat("x", 257)), "257:" + repeat("x", 257));
}

TEST(PaintSignature, Examples) {
    EXPECT_EQ(paint_signature({"red", 255, 0, 0, 255, 4, 1, 100}), "paint-v1|3:red|255|0|0|255|4|1|100");
    // Signing does not depend on the paint being valid: channels -1 and 256 fail
    // validate_render_paint, yet they are written here as plain decimals. The braces in the id
    // show that it is not read as a format pattern.
    EXPECT_EQ(paint_signature({"{0}|{7}", -1, 256, test::int_min, 0, 0, 0, -100}),
              "paint-v1|7:{0}|{7}|-1|256|-2147483648|0|0|0|-100");
}

TEST(ImageSignature, Example) {
    const render_image image{"i1",   "image",    2,       1,    1,   4,          "bgra8-hex",
                             "srgb", "straight", "ready", true, "c", "0011AaFf", "src"};
    EXPECT_EQ(image_signature(image),
              "image-v1|2:i1|5:image|2|1|1|4|9:bgra8-hex|4:srgb|8:straight|5:ready|true|1:c|8:0011AaFf|3:src");
    // A default image holds zeros, false and empty texts. Each still takes its place, as 0, false
    // or 0:, so the fields after it do not move up.
    render_image placeholder;
    EXPECT_EQ(image_signature(placeholder), "image-v1|0:|0:|0|0|0|0|0:|0:|0:|0:|false|0:|0:|0:");
}

TEST(GlyphSignature, Example) {
    // The 7 bytes of "sha256:" and the 64 digits make the 71 in the expected text.
    const std::string id = "sha256:" + repeat("a", 64);
    const render_glyph_alpha glyph{id, 1, 1, 1, 1, "a8-unorm-hex", "ff", "s|{0}"};
    EXPECT_EQ(glyph_signature(glyph), "glyph-v1|71:" + id + "|1|1|1|1|12:a8-unorm-hex|2:ff|5:s|{0}");
}

TEST(ClipSignature, Examples) {
    EXPECT_EQ(clip_signature({"c", {-5, 0, 10, 20}, 0}), "clip-v1|1:c|-5|0|10|20|0");
    EXPECT_EQ(clip_signature({"\xC3\xBC", {test::int_max, test::int_min, 1, 2}, -3}),
              "clip-v1|2:\xC3\xBC|2147483647|-2147483648|1|2|-3");
}

TEST(TransformSignature, Example) {
    EXPECT_EQ(transform_signature({"t|1", -1000000, 7, 100, 250, -360000}),
              "transform-v1|3:t|1|-1000000|7|100|250|-360000");
}

TEST(FragmentSignature, Example) {
    owner_fragment fragment;
    fragment.ownerId = "w1";
    fragment.generation = 3;
    fragment.extra = -4;
    fragment.layoutBounds = {1, 2, 3, 4};
    fragment.inkBounds = {0, -1, 10, 11};
    // The keys come first, then their own source, then the fragment's source, hence
    // "4:deps|3:src". The empty key still yields 0:, so the keys keep their positions.
    fragment.dependencySignature = {{"k1", "k2", "{2}", "", "k|5"}, "deps"};
    fragment.commands = {sample_command("w1", "rect"), sample_command("w1", "rect")};
    fragment.source = "src";
    EXPECT_EQ(fragment_signature(fragment),
              "fragment-v1|2:w1|3|-4|1|2|3|4|0|-1|10|11|2:k1|2:k2|3:{2}|0:|3:k|5|4:deps|3:src|2");
}

TEST(FragmentSignature, CoversTheNumberOfCommandsNotTheirFields) {
    const owner_fragment base = test::sample_fragment();
    owner_fragment changed = base;
    changed.commands[0].kind = "image";
    changed.commands[0].sequence = 99;
    changed.commands[0].extraValues[6] = 1;
    EXPECT_EQ(fragment_signature(changed), fragment_signature(base));
    // A copy of a command that is already there is enough, because it raises the count at the end
    // of the signature.
    changed.commands.push_back(base.commands[0]);
    EXPECT_NE(fragment_signature(changed), fragment_signature(base));
    // Starting again from base leaves extra as the only difference.
    changed = base;
    changed.extra = 1;
    EXPECT_NE(fragment_signature(changed), fragment_signature(base));
}

TEST(CommandSignature, EmptyCommand) {
    // The run of four zeros in the head is extraQuad; the 18 repeated zeros after it are
    // extraValues.
    const std::string head = "command-v1|0|0:|0:|0:|0:|0:|0|0:|0:|0:|0|0|0|0|0:|0:|0:|0:|0:|0:";
    EXPECT_EQ(command_signature(render_command{}), head + repeat("|0", 18) + "|false|end|1|1|1");
}

TEST(CommandSignature, EveryFieldInOrder) {
    render_command command;
    command.sequence = 7;
    command.owner = "w1";
    command.kind = "image";
    command.extraText1 = "a";
    command.extraText2 = "b";
    command.resourceId = "img";
    command.imageGeneration = 2;
    command.paintId = "p";
    command.clipId = "c";
    command.transformId = "identity";
    command.extraQuad = {1, -2, 3, -4};
    command.extraText3 = "x";
    command.extraText4 = "{0}";
    command.extraGroup = {"g1", "", "{1}", "|"};
    // Index 0 becomes 1, index 1 becomes -2, and so on to -18 at index 17. No two values are
    // alike, so a swapped, dropped or repeated one changes the text.
    for (std::size_t i = 0; i < command.extraValues.size(); ++i) {
        const std::int32_t n = static_cast<std::int32_t>(i) + 1;
        command.extraValues[i] = i % 2 == 0 ? n : -n;
    }
    command.skipGlyphResolution = true;
    EXPECT_EQ(command_signature(command),
              "command-v1|7|2:w1|5:image|1:a|1:b|3:img|2|1:p|1:c|8:identity|1|-2|3|-4|1:x|3:{0}|2:g1|0:|3:{1}|1:|"
              "|1|-2|3|-4|5|-6|7|-8|9|-10|11|-12|13|-14|15|-16|17|-18|true|end|1|1|1");
}

TEST(CommandSignature, SeventhExtraValueAndGlyphFlagCount) {
    const render_command base = sample_command("w1", "glyphAlpha");
    render_command seventh = base;
    seventh.extraValues[6] = 1;
    // The same value 1 sits one place earlier than in seventh, so only its position can tell the
    // two signatures apart.
    render_command sixth = base;
    sixth.extraValues[5] = 1;
    render_command skip = base;
    skip.skipGlyphResolution = true;
    EXPECT_NE(command_signature(seventh), command_signature(base));
    EXPECT_NE(command_signature(seventh), command_signature(sixth));
    EXPECT_NE(command_signature(skip), command_signature(base));
    // Two commands built separately with equal fields must sign alike, so nothing tied to the
    // object itself may enter the text.
    EXPECT_EQ(command_signature(base), command_signature(sample_command("w1", "glyphAlpha")));
}

}  // namespace
}  // namespace orvo
