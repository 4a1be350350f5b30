// DrawTextStyled: text drawn through the display lists of the record's fonts.
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "core/text_glyphs.h"
#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"
#include "render/colour.h"

namespace orvo {
namespace {

// Draws a string as one display list per glyph code, using the fonts held in the window's record.
// The requested size picks a pair of faces and a baseline, the bold face wins when it is usable,
// and the raster position then carries the text along.
bool face_usable(const font_face& face) { return face.list_base != 0 && face.font != nullptr; }

}  // namespace

void DrawTextStyled(const std::string& text, std::int64_t x, std::int64_t y, std::int64_t size, std::int64_t r,
                    std::int64_t g, std::int64_t b) {
    require_open_window("DrawTextStyled");
    const text_face_choice choice = text_face_for_size(size);
    window_record& record = require_open_window("DrawText");
    const font_face& bold = record.fonts[choice.regular_face + 1];
    const font_face& face = face_usable(bold) ? bold : record.fonts[choice.regular_face];
    if (face.list_base == 0 || text.empty()) {
        return;
    }
    // The colour must come before glRasterPos2f, which latches the current colour for the bitmaps
    // that follow.
    set_draw_color(r, g, b);
    glRasterPos2f(static_cast<float>(x), static_cast<float>(y) + static_cast<float>(choice.baseline));
    // Lists start at code 32: with list_base 1000 the base is 968, so code 65 calls list 1033.
    glListBase(face.list_base - 32);
    const std::string codes = glyph_codes(text);
    // glCallLists takes an int count: very long texts go in pieces.
    constexpr std::size_t piece = static_cast<std::size_t>(std::numeric_limits<GLsizei>::max());
    for (std::size_t start = 0; start < codes.size(); start += piece) {
        const std::size_t count = std::min(piece, codes.size() - start);
        glCallLists(static_cast<GLsizei>(count), GL_UNSIGNED_BYTE, codes.data() + start);
    }
}

}  // namespace orvo
