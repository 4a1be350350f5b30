// DrawTextStyled: text drawn through the display lists of the record's fonts.
#include "text_drawing.h"

#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "colour.h"
#include "orvo/canvas_host/canvas.h"
#include "window_registry.h"

namespace orvo {
namespace {

constexpr std::size_t face_15px_regular = 4;
constexpr std::size_t face_20px_regular = 6;
constexpr std::size_t face_28px_regular = 8;

bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuations = [&](std::size_t count, unsigned char second_low, unsigned char second_high) {
        if (text.size() <= count || !in_range(byte(1), second_low, second_high)) {
            return false;
        }
        for (std::size_t i = 2; i <= count; ++i) {
            if (!in_range(byte(i), 0x80, 0xBF)) {
                return false;
            }
        }
        return true;
    };
    const unsigned char lead = byte(0);
    if (in_range(lead, 0xC2, 0xDF)) {
        return continuations(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (in_range(lead, 0xE0, 0xEF)) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuations(2, low, high) ? 3 : 0;
    }
    if (in_range(lead, 0xF0, 0xF4)) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuations(3, low, high) ? 4 : 0;
    }
    return 0;
}

bool face_usable(const font_face& face) { return face.list_base != 0 && face.font != nullptr; }

}  // namespace

text_face_choice text_face_for_size(std::int64_t size) {
    if (size < 250) {
        return {face_15px_regular, 12};
    }
    if (size == 330) {
        return {face_28px_regular, 23};
    }
    return {face_20px_regular, 16};
}

std::string glyph_codes(std::string_view text) {
    std::string codes;
    codes.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (in_range(byte, 32, 126)) {
            codes.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }
        codes.push_back('?');
        pos += std::max<std::size_t>(utf8_sequence_length(text.substr(pos)), 1);
    }
    return codes;
}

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
    set_draw_color(r, g, b);
    glRasterPos2f(static_cast<float>(x), static_cast<float>(y) + static_cast<float>(choice.baseline));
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
