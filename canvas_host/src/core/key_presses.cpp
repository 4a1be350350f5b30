// The modifier mask, key repeats and the counted first presses.
#include "core/key_presses.h"

#include "core/virtual_keys.h"

namespace orvo {
namespace {

// Bit 30 of the flags is the previous key state and bits 0..15 the repeat
// count: any of its bits above bit 0 makes the count more than 1.
constexpr std::uint64_t repeat_flags = 0x4000FFFEu;

std::uint64_t modifier_bit(std::uint64_t key) {
    switch (key) {
        case virtual_key::shift: return 1;
        case virtual_key::control: return 2;
        case virtual_key::alt: return 4;
        default: return 0;
    }
}

}  // namespace

std::uint64_t modifier_mask_after(std::uint64_t mask, std::uint64_t virtual_key, bool down) {
    const std::uint64_t bit = modifier_bit(virtual_key);
    return down ? mask | bit : mask & ~bit;
}

bool is_key_repeat(std::uint64_t flags) { return (flags & repeat_flags) != 0; }

void count_first_press(first_press_counts& counts, std::uint64_t virtual_key) {
    if (virtual_key >= counts.size()) {
        return;
    }
    std::uint8_t& presses = counts[virtual_key];
    if (presses < 255) {
        ++presses;
    }
}

bool take_first_press(first_press_counts& counts, int code) {
    if (code < 1 || code > 255) {
        return false;
    }
    std::uint8_t& presses = counts[static_cast<std::size_t>(code)];
    if (presses == 0) {
        return false;
    }
    --presses;
    return true;
}

}  // namespace orvo
