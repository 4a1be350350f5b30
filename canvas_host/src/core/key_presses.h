// What a key message leaves in a window record without asking the system:
// the modifier mask, whether the key was already down, and the per-key count
// of first presses that KeyPressed consumes.
#pragma once

#include <array>
#include <cstdint>

namespace orvo {

// First presses per virtual key, each at most 255.
using first_press_counts = std::array<std::uint8_t, 256>;

// The modifier mask (shift 1, control 2, alt 4) after `virtual_key` went
// down or up; every other key leaves it as it is.
std::uint64_t modifier_mask_after(std::uint64_t mask, std::uint64_t virtual_key, bool down);

// Whether the flags of a key-down message (its lParam) say the key was
// already down: the previous-state bit, or a repeat count above 1.
bool is_key_repeat(std::uint64_t flags);

// Counts a first press of `virtual_key`; a key past the table is not counted.
void count_first_press(first_press_counts& counts, std::uint64_t virtual_key);

// Consumes one counted press of key `code` 1..255; false when there is none.
bool take_first_press(first_press_counts& counts, int code);

}  // namespace orvo
