// Recording of typed text: UTF-16 units from WM_CHAR joined into code points
// and appended to the record's UTF-8 text input, at most 512 bytes.
#include "input/input_recording.h"
#include "input/utf8_encoding.h"

namespace orvo {

void text_input_utf16(window_record& record, std::uint32_t unit) {
    if (is_high_surrogate(unit)) {
        record.pending_high_surrogate = static_cast<std::uint16_t>(unit);
        return;
    }
    if (is_low_surrogate(unit)) {
        const std::uint32_t high = record.pending_high_surrogate;
        if (high != 0) {
            record.pending_high_surrogate = 0;
            text_input_append(record, join_surrogates(high, unit));
        }
        return;
    }
    record.pending_high_surrogate = 0;
    text_input_append(record, unit);
}

void text_input_append(window_record& record, std::uint64_t code_point) {
    // WM_UNICHAR hands over its whole wParam: a value past the last code point
    // is dropped, never cut down to one that happens to be valid.
    if (code_point > 0x10FFFF) {
        return;
    }
    const auto valid = static_cast<std::uint32_t>(code_point);
    if (valid < 32 || valid == 127 || is_high_surrogate(valid) || is_low_surrogate(valid)) {
        return;
    }
    if (append_utf8_within(record.text_input, valid, text_input_limit)) {
        ++record.text_change_counter;
    }
}

}  // namespace orvo
