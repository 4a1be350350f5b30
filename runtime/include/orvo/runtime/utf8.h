// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF;
// the same acceptance as the Windows conversion with MB_ERR_INVALID_CHARS.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvo {

// Bytes of the well-formed character at the start of `text`: 1 for an ASCII
// byte, 2 to 4 for a multi-byte character, 0 when `text` is empty or does not
// start with a well-formed character.
std::size_t utf8_sequence_length(std::string_view text);

bool is_valid_utf8(std::string_view text);

}  // namespace orvo
