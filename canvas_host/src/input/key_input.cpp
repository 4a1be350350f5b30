// Recording of key-down and key-up messages: payloads, the modifier mask and
// the per-key count of first presses that KeyPressed consumes.
#include "input/input_recording.h"

namespace orvo {
namespace {

// Modifier mask bit of shift, control and alt; 0 for every other key.
std::uint64_t modifier_bit(WPARAM virtual_key) {
    switch (virtual_key) {
        case VK_SHIFT: return 1;
        case VK_CONTROL: return 2;
        case VK_MENU: return 4;
        default: return 0;
    }
}

}  // namespace

void key_event(window_record& record, WPARAM virtual_key, LPARAM lParam, bool down) {
    record.first_payload = virtual_key;
    record.second_payload = virtual_key;
    const std::uint64_t bit = modifier_bit(virtual_key);
    if (down) {
        record.modifier_mask |= bit;
    } else {
        record.modifier_mask &= ~bit;
    }
    record.modifier_snapshot = record.modifier_mask;
    // The previous-state bit, or a repeat count above 1: the key was already down.
    const bool repeat = (static_cast<std::uint64_t>(lParam) & 0x4000FFFEu) != 0;
    record.repeat = repeat ? 1 : 0;

    if (!down) {
        stamp_event(record, key_up);
        return;
    }
    if (!repeat && virtual_key < record.first_presses.size()) {
        std::uint8_t& presses = record.first_presses[virtual_key];
        if (presses < 255) {
            ++presses;
        }
    }
    stamp_event(record, key_down);
}

}  // namespace orvo
