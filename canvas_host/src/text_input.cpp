// Recording of typed text: UTF-16 units from WM_CHAR joined into code points
// and appended to the record's UTF-8 text input, at most 512 bytes.
#include "input_recording.h"
#include "utf8_encoding.h"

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

void text_input_append(window_record& record, std::uint32_t code_point) {
    if (code_point < 32 || code_point == 127 || code_point > 0x10FFFF || is_high_surrogate(code_point) ||
        is_low_surrogate(code_point)) {
        return;
    }
    if (append_utf8_within(record.text_input, code_point, text_input_limit)) {
        ++record.text_change_counter;
    }
}

}  // namespace orvo
