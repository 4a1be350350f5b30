// Canonical signatures: a version tag and the record's fields in declaration
// order joined by "|", filled in by format_message so that field texts are
// inserted as they are and never read as placeholders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvo/render_resources/signatures.h"
#include "orvo/runtime/message.h"

namespace orvo {

namespace {

// Turns each record into one line of text by rendering its fields to strings and passing them as a
// list to format_message, where placeholder {n} takes element n. Text fields go through
// length_prefixed, so a "|" inside a text can't pass for a field boundary; decimal numbers contain
// no "|" and go in bare. The tag in front keeps the kinds apart. No state is kept between calls,
// and a field added to a list needs its placeholder in the pattern as well.
std::string number(std::int32_t value) { return std::to_string(value); }

// Takes std::size_t because passing a container size to number would narrow it to 32 bits.
std::string count(std::size_t value) { return std::to_string(value); }

}  // namespace

std::string length_prefixed(std::string_view text) {
    // The length counts bytes, not characters, and an empty text gives "0:". Without it the pairs
    // "a|b", "c" and "a", "b|c" would both join to a|b|c; with it they give 3:a|b|1:c and
    // 1:a|3:b|c.
    return format_message("{0}:{1}", {count(text.size()), std::string(text)});
}

std::string paint_signature(const render_paint& paint) {
    // A paint with id "p1", red 255, alpha 255, opacity 100 and zeros elsewhere gives
    // paint-v1|2:p1|255|0|0|255|0|0|100.
    return format_message(
        "paint-v1|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}",
        {length_prefixed(paint.id), number(paint.red), number(paint.green), number(paint.blue), number(paint.alpha),
         number(paint.radius), number(paint.borderWidth), number(paint.opacity)});
}

std::string image_signature(const render_image& image) {
    // The whole payload is copied into the text, not a digest of it, so the signature is longer
    // than the payload and grows with it.
    return format_message(
        "image-v1|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}|{12}|{13}",
        {length_prefixed(image.id), length_prefixed(image.kind), number(image.generation), number(image.width),
         number(image.height), number(image.sizeBytes), length_prefixed(image.format),
         length_prefixed(image.colorSpace), length_prefixed(image.alphaMode), length_prefixed(image.state),
         bool_text(image.resident), length_prefixed(image.contentIdentity), length_prefixed(image.payload),
         length_prefixed(image.source)});
}

std::string glyph_signature(const render_glyph_alpha& glyph) {
    return format_message("glyph-v1|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}",
                          {length_prefixed(glyph.id), number(glyph.width), number(glyph.height), number(glyph.rowBytes),
                           number(glyph.byteSize), length_prefixed(glyph.format), length_prefixed(glyph.payload),
                           length_prefixed(glyph.source)});
}

std::string clip_signature(const render_clip& clip) {
    return format_message("clip-v1|{0}|{1}|{2}|{3}|{4}|{5}",
                          {length_prefixed(clip.id), number(clip.bounds.x), number(clip.bounds.y),
                           number(clip.bounds.width), number(clip.bounds.height), number(clip.radius)});
}

std::string transform_signature(const render_transform& transform) {
    return format_message("transform-v1|{0}|{1}|{2}|{3}|{4}|{5}",
                          {length_prefixed(transform.id), number(transform.translateX), number(transform.translateY),
                           number(transform.scaleX), number(transform.scaleY), number(transform.rotation)});
}

std::string fragment_signature(const owner_fragment& fragment) {
    const render_bounds& layout = fragment.layoutBounds;
    const render_bounds& ink = fragment.inkBounds;
    const dependency_signature& dependencies = fragment.dependencySignature;
    // The keys are listed one by one, so raising dependency_key_count would still compile but
    // leave the further keys out of the signature. Since commands enter only by their number, two
    // fragments that differ in one command's paint get the same text here.
    return format_message(
        "fragment-v1|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}|{12}|{13}|{14}|{15}|{16}|{17}|{18}",
        {length_prefixed(fragment.ownerId), number(fragment.generation), number(fragment.extra), number(layout.x),
         number(layout.y), number(layout.width), number(layout.height), number(ink.x), number(ink.y), number(ink.width),
         number(ink.height), length_prefixed(dependencies.keys[0]), length_prefixed(dependencies.keys[1]),
         length_prefixed(dependencies.keys[2]), length_prefixed(dependencies.keys[3]),
         length_prefixed(dependencies.keys[4]), length_prefixed(dependencies.source), length_prefixed(fragment.source),
         count(fragment.commands.size())});
}

std::string command_signature(const render_command& command) {
    const command_int_group& quad = command.extraQuad;
    const command_string_group& group = command.extraGroup;
    // The first twenty fields become a single text, element 0 of the list. It enters the second
    // format_message as a value, so braces in a command's texts stay literal there too.
    std::vector<std::string> line{format_message(
        "command-v1|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}|{12}|{13}|{14}|{15}|{16}|{17}|{18}|{19}",
        {number(command.sequence),
         length_prefixed(command.owner),
         length_prefixed(command.kind),
         length_prefixed(command.extraText1),
         length_prefixed(command.extraText2),
         length_prefixed(command.resourceId),
         number(command.imageGeneration),
         length_prefixed(command.paintId),
         length_prefixed(command.clipId),
         length_prefixed(command.transformId),
         number(quad.value1),
         number(quad.value2),
         number(quad.value3),
         number(quad.value4),
         length_prefixed(command.extraText3),
         length_prefixed(command.extraText4),
         length_prefixed(group.text1),
         length_prefixed(group.text2),
         length_prefixed(group.text3),
         length_prefixed(group.text4)})};
    // The extra values take elements 1 to 18, in array order.
    for (const std::int32_t value : command.extraValues) {
        line.push_back(number(value));
    }
    line.push_back(bool_text(command.skipGlyphResolution));
    // These four closing fields are the same for every command; they tell no two apart, but
    // changing them changes every command signature.
    line.push_back("end");
    line.push_back(number(1));
    line.push_back(number(1));
    line.push_back(number(1));
    // The list now has 1 + 18 + 1 + 4 = 24 elements for {0} to {23}, so a change to
    // command_extra_value_count needs a matching change to this pattern.
    return format_message(
        "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}|{12}|{13}|{14}|{15}|{16}|{17}|{18}|{19}|{20}|{21}|{22}|"
        "{23}",
        line);
}

}  // namespace orvo
