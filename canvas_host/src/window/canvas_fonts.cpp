// Creation and release of the canvas fonts and their glyph display lists.
#include "window/canvas_fonts.h"

#include <GL/gl.h>

#include <array>

namespace orvo {

namespace {

struct face_size {
    int pixel_height;
    int weight;
};

constexpr std::array<face_size, font_face_count> face_sizes{{
    {12, FW_NORMAL},
    {12, FW_BOLD},
    {13, FW_NORMAL},
    {13, FW_BOLD},
    {15, FW_NORMAL},
    {15, FW_BOLD},
    {20, FW_NORMAL},
    {20, FW_BOLD},
    {28, FW_NORMAL},
    {28, FW_BOLD},
}};

}  // namespace

HFONT create_canvas_font(int pixel_height, int weight) {
    return CreateFontA(-pixel_height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, "Segoe UI");
}

std::uint32_t create_font_lists(HDC dc, HFONT font) {
    if (font == nullptr) {
        return 0;
    }
    const GLuint base = glGenLists(static_cast<GLsizei>(font_glyph_count));
    if (base == 0) {
        return 0;
    }
    const HGDIOBJ previous = SelectObject(dc, font);
    if (previous == nullptr || previous == HGDI_ERROR) {
        glDeleteLists(base, static_cast<GLsizei>(font_glyph_count));
        return 0;
    }
    const BOOL built = wglUseFontBitmapsA(dc, 32, font_glyph_count, base);
    if (built == 1) {
        restore_space_advance(dc, base);  // the list of character 32
    }
    SelectObject(dc, previous);
    if (built != 1) {
        glDeleteLists(base, static_cast<GLsizei>(font_glyph_count));
        return 0;
    }
    return base;
}

void delete_gdi_object(HGDIOBJ& slot) {
    if (slot != nullptr) {
        DeleteObject(slot);
        slot = nullptr;
    }
}

void build_canvas_fonts(window_record& record) {
    for (std::size_t i = 0; i < face_sizes.size(); ++i) {
        font_face& face = record.fonts[i];
        HGDIOBJ font = create_canvas_font(face_sizes[i].pixel_height, face_sizes[i].weight);
        const std::uint32_t base = create_font_lists(record.device_context, static_cast<HFONT>(font));
        if (base == 0) {
            delete_gdi_object(font);
        }
        face.list_base = base;
        face.font = static_cast<HFONT>(font);
    }
}

void delete_canvas_fonts(window_record& record) {
    for (font_face& face : record.fonts) {
        if (face.list_base != 0) {
            glDeleteLists(face.list_base, static_cast<GLsizei>(font_glyph_count));
            face.list_base = 0;
        }
    }
    for (font_face& face : record.fonts) {
        HGDIOBJ font = face.font;
        delete_gdi_object(font);
        face.font = nullptr;
    }
}

}  // namespace orvo
