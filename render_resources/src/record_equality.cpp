// Field-by-field equality of the resource kinds, in declaration order,
// stopping at the first difference.
#include "orvo/render_resources/signatures.h"

namespace orvo {

// Decides whether two resource records of one kind hold the same values, each function chaining ==
// over the members with &&. The functions share no state and don't call the signature functions,
// so a field added to a record must be added both here and to its signature for the two to keep
// agreeing. The id is compared first, so records with different ids never reach the longer texts.
bool paint_equal(const render_paint& left, const render_paint& right) {
    return left.id == right.id && left.red == right.red && left.green == right.green && left.blue == right.blue &&
           left.alpha == right.alpha && left.radius == right.radius && left.borderWidth == right.borderWidth &&
           left.opacity == right.opacity;
}

bool image_equal(const render_image& left, const render_image& right) {
    // The payload can be long, and standing near the end it is read only when the numbers and
    // shorter texts before it match. Digits compare as text: "ff" and "FF" are different payloads.
    return left.id == right.id && left.kind == right.kind && left.generation == right.generation &&
           left.width == right.width && left.height == right.height && left.sizeBytes == right.sizeBytes &&
           left.format == right.format && left.colorSpace == right.colorSpace && left.alphaMode == right.alphaMode &&
           left.state == right.state && left.resident == right.resident &&
           left.contentIdentity == right.contentIdentity && left.payload == right.payload &&
           left.source == right.source;
}

bool glyph_equal(const render_glyph_alpha& left, const render_glyph_alpha& right) {
    return left.id == right.id && left.width == right.width && left.height == right.height &&
           left.rowBytes == right.rowBytes && left.byteSize == right.byteSize && left.format == right.format &&
           left.payload == right.payload && left.source == right.source;
}

bool clip_equal(const render_clip& left, const render_clip& right) {
    // The rectangle is compared member by member because render_bounds defines no operator==.
    return left.id == right.id && left.bounds.x == right.bounds.x && left.bounds.y == right.bounds.y &&
           left.bounds.width == right.bounds.width && left.bounds.height == right.bounds.height &&
           left.radius == right.radius;
}

bool transform_equal(const render_transform& left, const render_transform& right) {
    // Values count as stored: rotations of 0 and 360000 millidegrees are different.
    return left.id == right.id && left.translateX == right.translateX && left.translateY == right.translateY &&
           left.scaleX == right.scaleX && left.scaleY == right.scaleY && left.rotation == right.rotation;
}

}  // namespace orvo
