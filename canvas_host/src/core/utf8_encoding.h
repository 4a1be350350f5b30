// UTF-8 encoding of single code points for the host's text and composition
// buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvo {

// Bytes of the UTF-8 form of a code point 0..0x10FFFF.
constexpr std::size_t utf8_length(std::uint32_t code_point) {
    if (code_point < 0x80) {
        return 1;
    }
    if (code_point < 0x800) {
        return 2;
    }
    if (code_point < 0x10000) {
        return 3;
    }
    return 4;
}

// Appends the UTF-8 form of a code point 0..0x10FFFF.
void append_utf8(std::string& out, std::uint32_t code_point);

// Appends `code_point` unless that would make `out` longer than `limit` bytes;
// true when it was appended.
bool append_utf8_within(std::string& out, std::uint32_t code_point, std::size_t limit);

constexpr bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr std::uint32_t join_surrogates(std::uint32_t high, std::uint32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace orvo
