// The face a text size selects and the glyph codes of a UTF-8 text.
#include "core/text_glyphs.h"

#include <algorithm>

#include "orvo/runtime/utf8.h"

namespace orvo {
namespace {

// Indices into the record's fonts: 12, 13, 15, 20 and 28 px, each regular
// then bold.
constexpr std::size_t face_15px_regular = 4;
constexpr std::size_t face_20px_regular = 6;
constexpr std::size_t face_28px_regular = 8;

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
        if (byte >= 32 && byte <= 126) {
            codes.push_back(text[pos]);
            ++pos;
            continue;
        }
        codes.push_back('?');
        pos += std::max<std::size_t>(utf8_sequence_length(text.substr(pos)), 1);
    }
    return codes;
}

}  // namespace orvo
