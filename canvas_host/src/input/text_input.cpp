// Recording of typed text: UTF-16 units from WM_CHAR joined into code points
// and appended to the record's UTF-8 text input, at most 512 bytes.
#include "core/typed_text.h"
#include "input/input_recording.h"

namespace orvo {

void text_input_utf16(window_record& record, std::uint32_t unit) {
    if (const std::optional<std::uint32_t> code_point = join_typed_unit(record.pending_high_surrogate, unit)) {
        text_input_append(record, *code_point);
    }
}

void text_input_append(window_record& record, std::uint64_t code_point) {
    if (append_typed_code_point(record.text_input, code_point)) {
        ++record.text_change_counter;
    }
}

}  // namespace orvo
