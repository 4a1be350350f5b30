// UTF-8 encoding of single code points.
#include "core/utf8_encoding.h"

namespace orvo {

// Writes one code point as one to four bytes, with utf8_length choosing both the branch here and
// the size that append_utf8_within checks beforehand.
void append_utf8(std::string& out, std::uint32_t code_point) {
    switch (utf8_length(code_point)) {
        case 1: out.push_back(static_cast<char>(code_point)); break;
        case 2:
            out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
            break;
        case 3:
            // U+20AC gives 0xE2, 0x82, 0xAC: the top four bits go into the lead byte, then six
            // bits into each following byte.
            out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
            break;
        default:
            out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
            break;
    }
}

bool append_utf8_within(std::string& out, std::uint32_t code_point, std::size_t limit) {
    // The whole length is checked before the first byte is written, so a character is never cut.
    // With 510 bytes held and a limit of 512, two bytes still fit, three do not.
    if (out.size() + utf8_length(code_point) > limit) {
        return false;
    }
    append_utf8(out, code_point);
    return true;
}

}  // namespace orvo
