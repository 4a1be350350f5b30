// The validators, equality and canonical signatures of the render records,
// on records built from the fuzzer's bytes: nothing throws, each validator
// gives "" or one of its own messages, and two records of a kind are equal
// exactly when their signatures are (a copy always signs the same).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/render_resources/validation.h"
#include "orvo/runtime/message.h"

namespace {

using orvo::fuzz::check;
using orvo::fuzz::draw_number;
using orvo::fuzz::draw_text;

// Any short text, or hexadecimal digits for up to 64 bytes of data, sometimes
// with one byte replaced.
std::string draw_payload(FuzzedDataProvider& input) {
    // Free text seldom meets a length rule, so the other branch builds an even number of valid
    // digits, 0 to 128 of them. A 1 by 1 image of 4 bytes, for example, needs exactly eight.
    if (input.ConsumeBool()) {
        return input.ConsumeRandomLengthString(16);
    }
    std::string payload(2 * input.ConsumeIntegralInRange<std::size_t>(0, 64), 'a');
    if (!payload.empty() && input.ConsumeBool()) {
        // The test for an empty payload keeps size() - 1 from wrapping round. The right side of
        // the assignment is evaluated first, so the new byte is drawn before its position. That
        // byte can be a hexadecimal digit too, in which case the payload stays valid.
        payload[input.ConsumeIntegralInRange<std::size_t>(0, payload.size() - 1)] = input.ConsumeIntegral<char>();
    }
    return payload;
}

std::string draw_id(FuzzedDataProvider& input) {
    // About one id in eight is a run of 60 to 260 bytes, which reaches both sides of the 64-byte
    // and 256-byte limits named in the validators' messages.
    if (input.ConsumeIntegralInRange<int>(0, 7) == 7) {
        return std::string(input.ConsumeIntegralInRange<std::size_t>(60, 260), 'i');
    }
    // "{0}" looks like a placeholder of the message templates, "identity" is the reserved
    // transform id, and the sha256 text has the form of a content identity. At 7 + 64 = 71 bytes
    // that last one is also longer than the 64 bytes the image message allows.
    return draw_text(input, {"", "p", "identity", "{0}", "sha256:" + std::string(64, 'f')});
}

orvo::render_bounds draw_bounds(FuzzedDataProvider& input) {
    // Values in braces are evaluated from left to right, so the input is consumed in the order
    // written here. Reordering the draws would change the record that a saved input produces.
    return {draw_number(input, {-1000000, 0, 1000000}), draw_number(input, {-1000000, 0, 1000000}),
            draw_number(input, {0, 1, 1000000}), draw_number(input, {0, 1, 1000000})};
}

orvo::render_paint draw_paint(FuzzedDataProvider& input) {
    return {draw_id(input),
            draw_number(input, {0, 255}),
            draw_number(input, {0, 255}),
            draw_number(input, {0, 255}),
            draw_number(input, {0, 255}),
            draw_number(input, {0}),
            draw_number(input, {0}),
            draw_number(input, {0, 100})};
}

orvo::render_image draw_image(FuzzedDataProvider& input) {
    orvo::render_image image;
    image.id = draw_id(input);
    image.kind = draw_text(input, {"image", "glyph"});
    image.generation = draw_number(input, {1});
    image.width = draw_number(input, {0, 1, 512});
    image.height = draw_number(input, {0, 1, 512});
    // 4 and 1048576 are the byte sizes of a 1 by 1 and a 512 by 512 image at four bytes per pixel,
    // so the listed numbers can agree with each other. The larger one would need 2097152 digits,
    // far beyond what draw_payload builds.
    image.sizeBytes = draw_number(input, {0, 4, 1048576});
    image.format = draw_text(input, {"bgra8-hex", "rgba8"});
    image.colorSpace = draw_text(input, {"srgb", "linear-srgb", "display-p3", "rec2020", "hdr"});
    image.alphaMode = draw_text(input, {"straight", "premultiplied"});
    image.state = draw_text(input, {"ready", "loading", "empty", "error", "gone"});
    // Drawn independently of the state, so that ready images without pixels and placeholders
    // marked resident both occur.
    image.resident = input.ConsumeBool();
    image.contentIdentity = draw_id(input);
    image.payload = draw_payload(input);
    image.source = draw_text(input, {"", "s"});
    return image;
}

orvo::render_glyph_alpha draw_glyph(FuzzedDataProvider& input) {
    orvo::render_glyph_alpha glyph;
    glyph.id = draw_id(input);
    glyph.width = draw_number(input, {1, 4096});
    glyph.height = draw_number(input, {1, 4096});
    // Tightly packed rows are as long as the glyph is wide, which two separate draws would seldom
    // give.
    glyph.rowBytes = input.ConsumeBool() ? glyph.width : draw_number(input, {1});
    // The width is the right byte size for a glyph one row high: 1 is among the heights listed
    // above, and with it width * height is just the width.
    glyph.byteSize = input.ConsumeBool() ? glyph.width : draw_number(input, {1, 524288});
    glyph.format = draw_text(input, {"a8-unorm-hex", "a8"});
    glyph.payload = draw_payload(input);
    glyph.source = draw_text(input, {"", "s"});
    return glyph;
}

orvo::render_clip draw_clip(FuzzedDataProvider& input) {
    return {draw_id(input), draw_bounds(input), draw_number(input, {0})};
}

orvo::render_transform draw_transform(FuzzedDataProvider& input) {
    // Translation, scale and rotation list the ends of their permitted ranges, which
    // check_transform's messages spell out.
    return {draw_id(input),
            draw_number(input, {-1000000, 1000000}),
            draw_number(input, {-1000000, 1000000}),
            draw_number(input, {1, 10000}),
            draw_number(input, {1, 10000}),
            draw_number(input, {-360000, 360000})};
}

orvo::render_command draw_command(FuzzedDataProvider& input, const std::string& owner) {
    orvo::render_command command;
    command.sequence = draw_number(input, {0});
    // Half of the commands belong to the fragment itself; otherwise one foreign owner would be
    // enough to hide the later checks in nearly every fragment.
    command.owner = input.ConsumeBool() ? owner : draw_text(input, {"o", "o.x", "o.", "p.x"});
    // Two push and pop pairs and one kind that is neither: random sequences of them can balance,
    // underflow or leave something open on the local stack.
    command.kind = draw_text(input, {"transformPush", "transformPop", "clipPush", "clipPop", "rect"});
    // Punctuation that a signature made of joined fields could confuse with its own separators.
    command.extraText1 = draw_text(input, {"|", "1:"});
    command.resourceId = draw_id(input);
    command.imageGeneration = draw_number(input, {});
    command.paintId = draw_text(input, {"p"});
    command.extraQuad.value1 = draw_number(input, {});
    command.extraGroup.text4 = draw_text(input, {"{0}"});
    // One randomly chosen entry is set and the others keep their defaults. The value is drawn
    // before the index, and the array must not be empty, or size() - 1 would wrap round.
    command.extraValues[input.ConsumeIntegralInRange<std::size_t>(0, command.extraValues.size() - 1)] =
        draw_number(input, {});
    command.skipGlyphResolution = input.ConsumeBool();
    return command;
}

orvo::owner_fragment draw_fragment(FuzzedDataProvider& input) {
    orvo::owner_fragment fragment;
    fragment.ownerId = draw_text(input, {"", "o", "{0}", std::string(129, 'o')});
    fragment.generation = draw_number(input, {1});
    fragment.extra = draw_number(input, {});
    fragment.layoutBounds = draw_bounds(input);
    // Equal bounds satisfy the rule that the ink contains the layout. Two independent rectangles
    // would seldom do so, and the checks on the commands would hardly be reached.
    fragment.inkBounds = input.ConsumeBool() ? fragment.layoutBounds : draw_bounds(input);
    for (std::string& key : fragment.dependencySignature.keys) {
        key = draw_text(input, {"k"});
    }
    fragment.dependencySignature.source = draw_text(input, {"d"});
    // One choice in sixteen gives 4095 to 4097 commands, on both sides of the 4096 limit. The
    // usual range of 0 to 6 includes the empty list, which breaks the lower limit.
    const std::size_t command_count = input.ConsumeIntegralInRange<int>(0, 15) == 15
                                          ? input.ConsumeIntegralInRange<std::size_t>(4095, 4097)
                                          : input.ConsumeIntegralInRange<std::size_t>(0, 6);
    // Drawn even when the fragment is short and does not use it, so it consumes input in either
    // case.
    const orvo::render_command pattern = draw_command(input, fragment.ownerId);
    for (std::size_t i = 0; i < command_count; ++i) {
        // The first eight commands are drawn one by one and the rest repeat the pattern, so a
        // fragment of 4096 needs nine draws instead of thousands. If the pattern is a push, its
        // 4088 copies pile up on the stack; if it is a pop, they run it empty.
        fragment.commands.push_back(i < 8 ? draw_command(input, fragment.ownerId) : pattern);
    }
    fragment.source = draw_text(input, {"s"});
    return fragment;
}

// `result` is "" or one of `templates` filled with `arguments`.
void check_message(const std::string& result, std::initializer_list<std::string_view> templates,
                   const std::vector<std::string>& arguments) {
    if (result.empty()) {
        return;
    }
    for (const std::string_view message_template : templates) {
        // The whole text is compared, so a message with the wrong id in it fails as well. Whether
        // the message suits the record's actual defect is not tested here.
        if (orvo::format_message(message_template, arguments) == result) {
            return;
        }
    }
    check(false, "a validator gives \"\" or one of its own messages");
}

// The kinds with an equality function: equal exactly when the signatures are.
template <typename Record, typename Equal, typename Sign>
void check_signature(const Record& record, const Record& other, Equal equal, Sign sign) {
    const Record copy = record;
    // Working on a separate object would expose an equality or signature that depends on the
    // address of the record.
    check(equal(copy, record) && sign(copy) == sign(record), "a copy is equal and signs the same");
    // This works in both directions: equal records that sign differently fail, and so do different
    // records that share a signature. An example of the latter would be the fields "a|" and "b"
    // running together into the same text as "a" and "|b".
    check(equal(record, other) == (sign(record) == sign(other)), "records are equal exactly when their signatures are");
}

void check_paint(FuzzedDataProvider& input) {
    const orvo::render_paint paint = draw_paint(input);
    check_message(orvo::validate_render_paint(paint),
                  {"render paint requires a nonempty id", "render paint {0} requires RGBA channels from 0 through 255",
                   "render paint {0} requires nonnegative radius and border width",
                   "render paint {0} requires opacity from 0 through 100", "retained paint id exceeds 256 bytes"},
                  {paint.id});
    // Two independent draws are seldom equal, so half of the time the record is compared with
    // itself. The second record is drawn, and consumes input, just in the other half. The checks
    // below do the same.
    check_signature(paint, input.ConsumeBool() ? paint : draw_paint(input), orvo::paint_equal, orvo::paint_signature);
}

void check_image(FuzzedDataProvider& input) {
    const orvo::render_image image = draw_image(input);
    const std::string result = orvo::validate_render_image(image);
    // The placeholders fix the order of the arguments: {1} is the kind, {2} the format, {3} the
    // colour space and {4} the state. A different order would make correct messages look unknown.
    check_message(
        result,
        {"render image requires id/content identity of at most 64 bytes and a source",
         "render image {0} requires a positive generation", "render image {0} requires alphaMode=straight",
         "render image {0} ready state requires resident pixels", "render image {0} dimensions must be within 1..512",
         "render image {0} byte size must equal width*height*4 within 1048576 bytes",
         "render image {0} BGRA8 hex payload length must equal sizeBytes*2",
         "render image {0} BGRA8 payload contains a non-hexadecimal byte",
         "render image {0} placeholder state requires nonresident empty payload metadata",
         "render image {0} requires kind=image, received {1}",
         "render image {0} format {2} is unsupported; admitted format is bgra8-hex",
         "render image {0} colorSpace {3} is unsupported; admitted named SDR spaces are srgb, linear-srgb, "
         "display-p3, and rec2020",
         "render image {0} has unsupported state {4}"},
        {image.id, image.kind, image.format, image.colorSpace, image.state});
    check_signature(image, input.ConsumeBool() ? image : draw_image(input), orvo::image_equal, orvo::image_signature);
}

void check_glyph(FuzzedDataProvider& input) {
    const orvo::render_glyph_alpha glyph = draw_glyph(input);
    check_message(orvo::validate_render_glyph_alpha(glyph),
                  {"render glyph alpha resource requires a sha256 content identity",
                   "render glyph alpha resource {0} requires a source",
                   "render glyph alpha resource {0} format must be a8-unorm-hex",
                   "render glyph alpha resource {0} dimensions must be within 1..4096",
                   "render glyph alpha resource {0} requires tightly packed rows within 512 KiB",
                   "render glyph alpha resource {0} payload must be exact A8 hexadecimal data"},
                  {glyph.id});
    check_signature(glyph, input.ConsumeBool() ? glyph : draw_glyph(input), orvo::glyph_equal, orvo::glyph_signature);
}

void check_clip(FuzzedDataProvider& input) {
    const orvo::render_clip clip = draw_clip(input);
    // A width or height of zero, which check_helpers accepts as bounded, is not positive, so for a
    // clip it belongs to the second message.
    check_message(orvo::validate_render_clip(clip),
                  {"retained resource clip requires an id of 1..256 bytes",
                   "retained resource clip {0} requires positive bounds and a nonnegative radius"},
                  {clip.id});
    check_signature(clip, input.ConsumeBool() ? clip : draw_clip(input), orvo::clip_equal, orvo::clip_signature);
}

void check_transform(FuzzedDataProvider& input) {
    const orvo::render_transform transform = draw_transform(input);
    check_message(orvo::validate_render_transform(transform),
                  {"render transform requires a nonempty id of at most 64 bytes",
                   "render transform id identity is reserved for the built-in identity transform",
                   "render transform {0} translation must be within -1000000..1000000",
                   "render transform {0} scale must be within 1..10000 percent",
                   "render transform {0} rotation must be within -360000..360000 millidegrees"},
                  {transform.id});
    check_signature(transform, input.ConsumeBool() ? transform : draw_transform(input), orvo::transform_equal,
                    orvo::transform_signature);
}

void check_fragment(FuzzedDataProvider& input) {
    const orvo::owner_fragment fragment = draw_fragment(input);
    const std::string result = orvo::validate_owner_fragment(fragment);
    // An empty result counts as known from the start, so neither the loop nor check_message has
    // anything left to test.
    bool known = result.empty();
    // The foreign owner message names one of the commands' owners.
    for (const orvo::render_command& command : fragment.commands) {
        // Which command is reported is left open: the name of any owner in the list is accepted.
        // Once one matches, the short circuit skips formatting for the remaining commands, of
        // which there can be 4097.
        known = known || result == orvo::format_message("fragment {0} contains foreign command owner {1}",
                                                        {fragment.ownerId, command.owner});
    }
    if (!known) {
        check_message(result,
                      {"retained owner fragment requires bounded identity, positive generation, and source",
                       "fragment {0} layout bounds exceeds bounded retained geometry",
                       "fragment {0} ink bounds exceeds bounded retained geometry",
                       "fragment {0} requires positive layout and ink bounds",
                       "fragment {0} ink bounds must contain its layout bounds",
                       "fragment {0}: retained fragment dependency signature requires five nonempty keys and a source",
                       "fragment {0} requires 1..4096 commands", "fragment {0} contains an underflowing local stack",
                       "fragment {0} must balance transform and clip state locally"},
                      {fragment.ownerId});
    }
    const orvo::owner_fragment copy = fragment;
    // Fragments are compared with their copy alone; there is no second fragment and no equality
    // function in this check.
    check(orvo::fragment_signature(copy) == orvo::fragment_signature(fragment), "a copied fragment signs the same");
    // Eight matches the number of commands that draw_fragment draws one by one; from the ninth on
    // they are copies of a single pattern.
    for (std::size_t i = 0; i < fragment.commands.size() && i < 8; ++i) {
        check(orvo::command_signature(copy.commands[i]) == orvo::command_signature(fragment.commands[i]),
              "a copied command signs the same");
    }
}

// The geometry check and the two text tests, against their stated rules.
void check_helpers(FuzzedDataProvider& input) {
    const orvo::render_bounds bounds = draw_bounds(input);
    const std::string label = draw_text(input, {"fragment o layout bounds", "{0}"});
    // Both ends of each range are included, and a width or height of zero passes.
    const bool bounded = bounds.x >= -1000000 && bounds.x <= 1000000 && bounds.y >= -1000000 && bounds.y <= 1000000 &&
                         bounds.width >= 0 && bounds.width <= 1000000 && bounds.height >= 0 && bounds.height <= 1000000;
    // The expected text is put together by plain concatenation, so a label of "{0}" has to come
    // out unchanged and not be filled in as a placeholder.
    check(orvo::check_bounded_geometry(bounds, label) == (bounded ? "" : label + " exceeds bounded retained geometry"),
          "bounded geometry gives \"\" or \"<label> exceeds bounded retained geometry\"");

    const std::string text = draw_text(input, {"sha256:", "0123456789abcdefABCDEF", "g", ""});
    const std::string prefix = draw_text(input, {"sha256:", "sha", ""});
    // An empty prefix fits every text, and a prefix longer than the text fits none.
    check(orvo::has_prefix(text, prefix) == (text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix),
          "has_prefix is a byte prefix test");
    // Starting from true means that an empty text counts as hexadecimal.
    bool hex = true;
    for (const char c : text) {
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
    }
    check(orvo::is_hex_text(text) == hex, "is_hex_text accepts exactly ASCII hexadecimal digits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        // One input can hold several records. Each round consumes at least the byte that selects
        // the check, so the loop ends; if the data runs out in the middle of a record, the
        // provider returns fallback values and the record is still completed.
        while (input.remaining_bytes() > 0) {
            // The number picks the kind of record, so renumbering the cases would change the
            // meaning of saved inputs. A new case also needs a wider range here, or it would not
            // be reached.
            switch (input.ConsumeIntegralInRange<int>(0, 6)) {
                case 0: check_paint(input); break;
                case 1: check_image(input); break;
                case 2: check_glyph(input); break;
                case 3: check_clip(input); break;
                case 4: check_transform(input); break;
                case 5: check_fragment(input); break;
                default: check_helpers(input); break;
            }
        }
    } catch (...) {
        // Bad records have to be reported through the returned text, so an exception of whatever
        // type counts as a failure, also one thrown while a message is formatted or a record
        // signed.
        check(false, "no validator or signature throws");
    }
    return 0;
}
