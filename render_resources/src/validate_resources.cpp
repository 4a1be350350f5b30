// Validators of the five resource kinds: paint, image, glyph alpha mask, clip
// and transform. Products of sizes are formed only after the range rules that
// bound their factors, so no input can overflow them.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "orvo/render_resources/validation.h"
#include "orvo/runtime/message.h"
#include "validation_support.h"

namespace orvo {

namespace {

using detail::fill_id;
using detail::within;

// Checks one record at a time and answers with a string: empty when the record passes, otherwise
// the message of the first rule that failed. The rules run in a fixed order and return at once, so
// a later rule may rely on what an earlier one has established, and a record with several defects
// reports just the first. Images pass a set of common rules before their state selects either the
// ready or the placeholder checks. The validators share no mutable state and leave the record
// unchanged.
bool is_any_of(const std::string& text, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) {
        if (text == word) {
            return true;
        }
    }
    return false;
}

constexpr std::size_t max_paint_id_bytes = 256;
constexpr std::size_t max_image_text_bytes = 64;
// With 4 bytes per pixel the largest ready image takes 512 * 512 * 4 = 1048576 bytes, which fits
// easily in std::int32_t. The messages below spell such limits out as text, so changing a limit
// means changing its message too.
constexpr std::int32_t max_ready_image_side = 512;
constexpr std::int32_t bytes_per_image_pixel = 4;
// The 7 bytes of the prefix plus 64 hexadecimal digits, two for each of the 32 bytes of a SHA-256
// digest.
constexpr std::size_t glyph_id_bytes = 71;
constexpr std::string_view glyph_id_prefix = "sha256:";
constexpr std::int32_t max_glyph_side = 4096;
// Tighter than the side limit alone: a mask 4096 wide can be at most 128 high, since 4096 * 128 =
// 524288.
constexpr std::int32_t max_glyph_bytes = 524288;
constexpr std::size_t max_clip_id_bytes = 256;
constexpr std::size_t max_transform_id_bytes = 64;
constexpr std::int32_t max_translation = 1000000;
// A percentage: 100 keeps the size and 10000 enlarges it a hundredfold.
constexpr std::int32_t max_scale_percent = 10000;
// Thousandths of a degree, so the limit is one full turn.
constexpr std::int32_t max_rotation_millidegrees = 360000;

// The limit counts bytes, not characters, so a three-byte UTF-8 character uses up three of them.
bool is_bounded_text(const std::string& text, std::size_t max_bytes) {
    return !text.empty() && text.size() <= max_bytes;
}

// Two hexadecimal digits per byte of data.
bool has_hex_length_for(const std::string& payload, std::int32_t data_bytes) {
    // The count must not be negative, because the cast would turn it into a huge number. Both
    // callers have checked the byte size against positive dimensions before they get here.
    return payload.size() == static_cast<std::size_t>(data_bytes) * 2;
}

std::string validate_ready_image(const render_image& image) {
    if (!image.resident) {
        return fill_id("render image {0} ready state requires resident pixels", image.id);
    }
    if (!within(image.width, 1, max_ready_image_side) || !within(image.height, 1, max_ready_image_side)) {
        return fill_id("render image {0} dimensions must be within 1..512", image.id);
    }
    // The range test above must come first: it keeps this int32 product at or below 1048576. A 2
    // by 1 image needs exactly 2 * 1 * 4 = 8 bytes.
    if (image.sizeBytes != image.width * image.height * bytes_per_image_pixel) {
        return fill_id("render image {0} byte size must equal width*height*4 within 1048576 bytes", image.id);
    }
    if (!has_hex_length_for(image.payload, image.sizeBytes)) {
        return fill_id("render image {0} BGRA8 hex payload length must equal sizeBytes*2", image.id);
    }
    // Comes after the length test, so the scan never reads more than 1048576 * 2 = 2097152 digits.
    if (!is_hex_text(image.payload)) {
        return fill_id("render image {0} BGRA8 payload contains a non-hexadecimal byte", image.id);
    }
    return {};
}

std::string validate_placeholder_image(const render_image& image) {
    // Dimensions may be positive here: a loading image of 640 by 480 passes as long as it is
    // nonresident with zero bytes and no payload. They have no upper limit, and no product is
    // formed from them.
    if (image.resident || image.sizeBytes != 0 || !image.payload.empty() || image.width < 0 || image.height < 0) {
        return fill_id("render image {0} placeholder state requires nonresident empty payload metadata", image.id);
    }
    return {};
}

}  // namespace

std::string validate_render_paint(const render_paint& paint) {
    if (paint.id.empty()) {
        return "render paint requires a nonempty id";
    }
    if (!within(paint.red, 0, 255) || !within(paint.green, 0, 255) || !within(paint.blue, 0, 255) ||
        !within(paint.alpha, 0, 255)) {
        return fill_id("render paint {0} requires RGBA channels from 0 through 255", paint.id);
    }
    // Zero is valid for both, and neither has an upper limit here.
    if (paint.radius < 0 || paint.borderWidth < 0) {
        return fill_id("render paint {0} requires nonnegative radius and border width", paint.id);
    }
    if (!within(paint.opacity, 0, 100)) {
        return fill_id("render paint {0} requires opacity from 0 through 100", paint.id);
    }
    // Tested last, so a paint with a 300-byte id and a red of 256 reports the channel, not the id.
    // Unlike the messages above, this one does not quote the id.
    if (paint.id.size() > max_paint_id_bytes) {
        return "retained paint id exceeds 256 bytes";
    }
    return {};
}

std::string validate_render_image(const render_image& image) {
    // The message cannot name the image, since the id itself may be the empty or oversized text.
    // From here on the id is known to be 1 to 64 bytes and can be quoted. The source just has to
    // be nonempty.
    if (!is_bounded_text(image.id, max_image_text_bytes) ||
        !is_bounded_text(image.contentIdentity, max_image_text_bytes) || image.source.empty()) {
        return "render image requires id/content identity of at most 64 bytes and a source";
    }
    if (image.kind != "image") {
        return format_message("render image {0} requires kind=image, received {1}", {image.id, image.kind});
    }
    if (image.generation < 1) {
        return fill_id("render image {0} requires a positive generation", image.id);
    }
    if (image.format != "bgra8-hex") {
        return format_message("render image {0} format {1} is unsupported; admitted format is bgra8-hex",
                              {image.id, image.format});
    }
    // The match is exact and case-sensitive, so "sRGB" is refused.
    if (!is_any_of(image.colorSpace, {"srgb", "linear-srgb", "display-p3", "rec2020"})) {
        return format_message(
            "render image {0} colorSpace {1} is unsupported; admitted named SDR spaces are srgb, linear-srgb, "
            "display-p3, and rec2020",
            {image.id, image.colorSpace});
    }
    if (image.alphaMode != "straight") {
        return fill_id("render image {0} requires alphaMode=straight", image.id);
    }
    if (!is_any_of(image.state, {"ready", "loading", "empty", "error"})) {
        return format_message("render image {0} has unsupported state {1}", {image.id, image.state});
    }
    // The test above leaves loading, empty and error as the other possible states, and these three
    // share the placeholder rules.
    return image.state == "ready" ? validate_ready_image(image) : validate_placeholder_image(image);
}

std::string validate_render_glyph_alpha(const render_glyph_alpha& glyph) {
    // The order matters: substr throws when its start lies past the end of the text, and the
    // prefix and size tests have ruled that out before it runs.
    if (!has_prefix(glyph.id, glyph_id_prefix) || glyph.id.size() != glyph_id_bytes ||
        !is_hex_text(std::string_view(glyph.id).substr(glyph_id_prefix.size()))) {
        return "render glyph alpha resource requires a sha256 content identity";
    }
    if (glyph.source.empty()) {
        return fill_id("render glyph alpha resource {0} requires a source", glyph.id);
    }
    if (glyph.format != "a8-unorm-hex") {
        return fill_id("render glyph alpha resource {0} format must be a8-unorm-hex", glyph.id);
    }
    if (!within(glyph.width, 1, max_glyph_side) || !within(glyph.height, 1, max_glyph_side)) {
        return fill_id("render glyph alpha resource {0} dimensions must be within 1..4096", glyph.id);
    }
    // Sides of at most 4096 keep the product within 16777216, so it cannot overflow. Rows carry no
    // padding: a 2 by 2 mask needs rowBytes 2 and byteSize 4.
    if (glyph.rowBytes != glyph.width || glyph.byteSize != glyph.width * glyph.height ||
        !within(glyph.byteSize, 1, max_glyph_bytes)) {
        return fill_id("render glyph alpha resource {0} requires tightly packed rows within 512 KiB", glyph.id);
    }
    // The byte size is now between 1 and 524288, as the length helper requires; that 2 by 2 mask
    // needs 8 digits.
    if (!has_hex_length_for(glyph.payload, glyph.byteSize) || !is_hex_text(glyph.payload)) {
        return fill_id("render glyph alpha resource {0} payload must be exact A8 hexadecimal data", glyph.id);
    }
    return {};
}

std::string validate_render_clip(const render_clip& clip) {
    if (!is_bounded_text(clip.id, max_clip_id_bytes)) {
        return "retained resource clip requires an id of 1..256 bytes";
    }
    // Only the size and radius are restricted; x and y may hold any value, including negative
    // ones.
    if (clip.bounds.width < 1 || clip.bounds.height < 1 || clip.radius < 0) {
        return fill_id("retained resource clip {0} requires positive bounds and a nonnegative radius", clip.id);
    }
    return {};
}

std::string validate_render_transform(const render_transform& transform) {
    if (!is_bounded_text(transform.id, max_transform_id_bytes)) {
        return "render transform requires a nonempty id of at most 64 bytes";
    }
    // Just this exact spelling is reserved, so "Identity" passes.
    if (transform.id == "identity") {
        return "render transform id identity is reserved for the built-in identity transform";
    }
    if (!within(transform.translateX, -max_translation, max_translation) ||
        !within(transform.translateY, -max_translation, max_translation)) {
        return fill_id("render transform {0} translation must be within -1000000..1000000", transform.id);
    }
    // The lower limit of 1 excludes zero, which would flatten the content, and negative values,
    // which would mirror it.
    if (!within(transform.scaleX, 1, max_scale_percent) || !within(transform.scaleY, 1, max_scale_percent)) {
        return fill_id("render transform {0} scale must be within 1..10000 percent", transform.id);
    }
    if (!within(transform.rotation, -max_rotation_millidegrees, max_rotation_millidegrees)) {
        return fill_id("render transform {0} rotation must be within -360000..360000 millidegrees", transform.id);
    }
    return {};
}

}  // namespace orvo
