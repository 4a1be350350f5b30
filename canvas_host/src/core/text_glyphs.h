// Bitmap text of the canvas: the face a size selects and the glyph codes a
// UTF-8 text is drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvo {

struct text_face_choice {
    std::size_t regular_face = 0;  // index into the record's fonts; the bold face follows it
    std::int32_t baseline = 0;     // pixels from the text's top to its baseline

    friend bool operator==(const text_face_choice&, const text_face_choice&) = default;
};

// Below 250 the 15 px faces, exactly 330 the 28 px faces, otherwise 20 px.
text_face_choice text_face_for_size(std::int64_t size);

// The bytes drawn for `text`: runs of printable ASCII (32..126) as they are,
// and one "?" for each other UTF-8 sequence (a well-formed multi-byte
// character) or for each byte that starts none.
std::string glyph_codes(std::string_view text);

}  // namespace orvo
