// Validators of the render records. Each looks at one record alone and returns
// an empty text for a valid record, otherwise the message of the first rule
// that fails; none throws for bad input (only memory exhaustion propagates).
#pragma once

#include <string>
#include <string_view>

#include "orvo/render_resources/render_records.h"

namespace orvo {

std::string validate_render_paint(const render_paint& paint);
std::string validate_render_image(const render_image& image);
std::string validate_render_glyph_alpha(const render_glyph_alpha& glyph);
std::string validate_render_clip(const render_clip& clip);
std::string validate_render_transform(const render_transform& transform);
std::string validate_owner_fragment(const owner_fragment& fragment);

// Empty when x and y are within -1000000..1000000 and width and height within
// 0..1000000; otherwise "<label> exceeds bounded retained geometry".
std::string check_bounded_geometry(const render_bounds& bounds, std::string_view label);

// True when `text` begins with `prefix` (byte for byte); an empty prefix gives true.
bool has_prefix(std::string_view text, std::string_view prefix);

// True when every byte is an ASCII hexadecimal digit of either case; the
// empty text gives true. Independent of the locale.
bool is_hex_text(std::string_view text);

}  // namespace orvo
