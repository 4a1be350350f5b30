// The canvas fonts: "Segoe UI" faces at fixed pixel heights, each with the
// OpenGL display lists of its glyphs 32..127.
#pragma once

#include <windows.h>

#include <cstdint>

#include "registry/window_registry.h"

namespace orvo {

inline constexpr std::uint32_t font_glyph_count = 96;  // characters 32..127

HFONT create_canvas_font(int pixel_height, int weight);
// The base of 96 glyph lists built from `font` on `dc` in the current GL
// context, or 0 when they cannot be built.
std::uint32_t create_font_lists(HDC dc, HFONT font);
// Records the space glyph's list again as a clear bitmap that advances by
// the font's width for the space when the list as made does not move the
// raster position. Needs the font selected into `dc` and the lists' GL
// context current.
void restore_space_advance(HDC dc, std::uint32_t space_list);
// Deletes the GDI object in `slot`, if any, and empties the slot.
void delete_gdi_object(HGDIOBJ& slot);

// Builds the record's ten faces (12, 13, 15, 20, 28 px, each 400 then 700)
// on its device context; a face that fails stays empty.
void build_canvas_fonts(window_record& record);
// Deletes the display lists and fonts of every face; needs the record's GL
// context current.
void delete_canvas_fonts(window_record& record);

}  // namespace orvo
