// The edit operations of the single-line UTF-8 text buffer.
#include "orvo/runtime/text_edit_buffer.h"

#include <utility>

#include "orvo/runtime/message.h"

namespace orvo {

namespace {
bool is_utf8_continuation(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value <= 0xBF;
}
}  // namespace

void text_edit_buffer::begin_edit(std::string initial) {
    saved_text = initial;
    text = std::move(initial);
    editing = 1;
    replace_pending = 1;
}

void text_edit_buffer::insert_text(std::string insertion) {
    if (editing == 0 || insertion.empty()) {
        return;
    }
    // The selection is replaced even when the insertion is then refused.
    if (replace_pending != 0) {
        text.clear();
        replace_pending = 0;
    }
    if (insertion.size() + text.size() <= max_text_bytes) {
        // Arguments are never rescanned, so this is plain concatenation even
        // when the insertion contains braces.
        text = format_message("{0}{1}", {text, std::move(insertion)});
    }
}

void text_edit_buffer::delete_backward() {
    if (replace_pending != 0) {
        text.clear();
        replace_pending = 0;
        return;
    }
    if (text.empty()) {
        return;
    }
    // Step back over continuation bytes to the lead byte of the last
    // character (or to the start of the text) and cut there.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && is_utf8_continuation(text[cut])) {
        --cut;
    }
    text.resize(cut);
}

void text_edit_buffer::cancel_edit() {
    text = saved_text;
    editing = 0;
}

}  // namespace orvo
