// Strict UTF-8 validation, the same acceptance as the Windows conversion with
// MB_ERR_INVALID_CHARS.
#include "utf8_validation.h"

namespace orvo {

// Checks a whole text in one pass with an index: ASCII bytes advance by one, and a longer
// character advances by its length once its bytes pass. The lead byte sets that length and the
// range of the second byte; later bytes take the full 80 to BF. Empty text is valid.
bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char second_min = 0x80;
        unsigned char second_max = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) second_min = 0xA0;  // no overlong forms
            if (lead == 0xED) second_max = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) second_min = 0x90;  // no overlong forms
            if (lead == 0xF4) second_max = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // i is below text.size() here, so the subtraction cannot wrap. A text ending in E2 82
        // leaves 2 bytes for a length of 3 and fails.
        if (text.size() - i < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < second_min || second > second_max) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace orvo
