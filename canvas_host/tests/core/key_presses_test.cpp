// The modifier mask, key repeats and the counted first presses of key
// messages.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/key_presses.h"
#include "core/virtual_keys.h"

namespace orvo {
namespace {

TEST(ModifierMask, ShiftControlAndAltEachHaveTheirBit) {
    struct example {
        std::uint64_t mask;
        std::uint64_t key;
        bool down;
        std::uint64_t after;
    };
    const example examples[] = {
        {0, virtual_key::shift, true, 1},
        {1, virtual_key::control, true, 3},
        {3, virtual_key::alt, true, 7},
        {7, 'A', true, 7},
        {7, 'A', false, 7},
        {7, virtual_key::shift, false, 6},
        {6, virtual_key::alt, false, 2},
        {2, virtual_key::control, false, 0},
        {1, virtual_key::control, false, 1},
        {7, virtual_key::shift, true, 7},
        {0, virtual_key::alt, true, 4},
        {0, 0x0F, true, 0},
        {0, 0x13, true, 0},
        {0, 0x110, true, 0},  // a shift code in the high bits is no shift key
    };
    for (const example& e : examples) {
        EXPECT_EQ(modifier_mask_after(e.mask, e.key, e.down), e.after)
            << "mask " << e.mask << " key " << e.key << (e.down ? " down" : " up");
    }
}

TEST(KeyRepeat, PreviousStateOrARepeatCountAboveOne) {
    struct example {
        std::uint64_t flags;
        bool repeat;
    };
    const example examples[] = {
        {0x00000001, false},          // first press, repeat count 1
        {0x00000000, false},          // repeat count 0
        {0x00000002, true},           // repeat count above 1
        {0x00008001, true},           // the count's highest bit
        {0x3FFF0001, false},          // scan code and extended-key bits are ignored
        {0x40000001, true},           // previous-state bit
        {0x80000001, false},          // transition bit alone
        {0xFFFFFFFF00000001, false},  // the upper half of a 64-bit lParam
    };
    for (const example& e : examples) {
        EXPECT_EQ(is_key_repeat(e.flags), e.repeat) << std::hex << e.flags;
    }
}

TEST(FirstPresses, CountedUpTo255AndTakenOneAtATime) {
    first_press_counts counts{};
    for (int i = 0; i < 300; ++i) {
        count_first_press(counts, 'W');
    }
    EXPECT_EQ(counts['W'], 255);
    count_first_press(counts, 255);
    count_first_press(counts, 0);
    EXPECT_EQ(counts[255], 1);
    EXPECT_EQ(counts[0], 1);
    const first_press_counts before = counts;
    count_first_press(counts, 256);  // past the table: not counted anywhere
    count_first_press(counts, 0x100 + 'W');
    EXPECT_EQ(counts, before);

    EXPECT_TRUE(take_first_press(counts, 255));
    EXPECT_FALSE(take_first_press(counts, 255));
    for (const int code : {0, -1, 256, 0x100 + 'W'}) {  // no key has these codes
        EXPECT_FALSE(take_first_press(counts, code)) << code;
    }
    first_press_counts taken = before;
    taken[255] = 0;
    EXPECT_EQ(counts, taken);
    counts[1] = 1;  // the lowest key code
    EXPECT_TRUE(take_first_press(counts, 1));
    counts['R'] = 2;
    EXPECT_TRUE(take_first_press(counts, 'R'));
    EXPECT_TRUE(take_first_press(counts, 'R'));
    EXPECT_FALSE(take_first_press(counts, 'R'));
    EXPECT_EQ(counts['R'], 0);
}

}  // namespace
}  // namespace orvo
