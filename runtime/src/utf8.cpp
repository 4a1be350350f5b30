// Strict UTF-8 recognition, one character at a time.
#include "orvo/runtime/utf8.h"

namespace orvo {

namespace {
// Measures the well-formed UTF-8 character at the front of a text, and validates a whole text by
// measuring and removing one character after another. A length of 0 means empty or malformed
// input, so is_valid_utf8 tests for emptiness before it asks for a length.
bool in_range(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }
}  // namespace

std::size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    if (in_range(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (in_range(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) second_min = 0xA0;  // no overlong forms
        if (lead == 0xED) second_max = 0x9F;  // no surrogates
    } else if (in_range(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) second_min = 0x90;  // no overlong forms
        if (lead == 0xF4) second_max = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so text[1] is not read past the end. ED A0 80 fails here: A0 lies
    // above the second_max of 9F.
    if (text.size() < length || !in_range(static_cast<unsigned char>(text[1]), second_min, second_max)) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!in_range(static_cast<unsigned char>(text[k]), 0x80, 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8_sequence_length(text);
        // A zero must end the loop, since removing zero bytes would repeat forever.
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace orvo
