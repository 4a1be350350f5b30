// Recording of key-down and key-up messages: payloads, the modifier mask and
// the per-key count of first presses that KeyPressed consumes.
#include "core/key_presses.h"
#include "core/virtual_keys.h"
#include "input/input_recording.h"

namespace orvo {

static_assert(virtual_key::shift == VK_SHIFT && virtual_key::control == VK_CONTROL && virtual_key::alt == VK_MENU);

void key_event(window_record& record, WPARAM virtual_key, LPARAM lParam, bool down) {
    record.first_payload = virtual_key;
    record.second_payload = virtual_key;
    record.modifier_mask = modifier_mask_after(record.modifier_mask, virtual_key, down);
    record.modifier_snapshot = record.modifier_mask;
    const bool repeat = is_key_repeat(static_cast<std::uint64_t>(lParam));
    record.repeat = repeat ? 1 : 0;

    if (!down) {
        stamp_event(record, key_up);
        return;
    }
    if (!repeat) {
        count_first_press(record.first_presses, virtual_key);
    }
    stamp_event(record, key_down);
}

}  // namespace orvo
