// Field-by-field equality of the five resource kinds, and the canonical text
// signatures of the render records. Signatures are only ever compared for
// equality, never parsed; two records of a kind are equal exactly when their
// signatures are.
#pragma once

#include <string>
#include <string_view>

#include "orvo/render_resources/render_records.h"

namespace orvo {

bool paint_equal(const render_paint& left, const render_paint& right);
bool image_equal(const render_image& left, const render_image& right);
bool glyph_equal(const render_glyph_alpha& left, const render_glyph_alpha& right);
bool clip_equal(const render_clip& left, const render_clip& right);
bool transform_equal(const render_transform& left, const render_transform& right);

// A text field of a signature: its byte length in decimal, ":", its bytes.
std::string length_prefixed(std::string_view text);

std::string paint_signature(const render_paint& paint);
std::string image_signature(const render_image& image);
std::string glyph_signature(const render_glyph_alpha& glyph);
std::string clip_signature(const render_clip& clip);
std::string transform_signature(const render_transform& transform);
// Covers the fragment's own fields and the number of its commands, not the
// commands themselves: sign those with command_signature.
std::string fragment_signature(const owner_fragment& fragment);
std::string command_signature(const render_command& command);

}  // namespace orvo
