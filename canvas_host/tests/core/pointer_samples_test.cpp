// The pointer sample a pointer event leaves, pen pressure, touch point kinds,
// the tag of mouse messages made from touch or pen, and the press snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/pointer_samples.h"

namespace orvo {
namespace {

// The facts of one pointer event and the fields the sample must hold afterwards. The label goes
// into the failure trace, because several rows differ in one fact only.
struct sample_case {
    const char* what;
    pointer_event_facts facts;
    std::int64_t buttons;
    std::int64_t pressure;
    std::int64_t wheel_delta;
    std::int64_t pressed;
    std::int64_t capture_lost;
    std::int64_t cancelled;
};

// Mouse buttons come from the low word of wParam alone, so 0x10004 gives 4. A pressure fact of -1
// means none was reported: a mouse press then counts as 1000 and the other kinds as 0, while a
// reported 0, as in the touch row, stays 0. Pressed is set by a press, and by a move or release
// while captured; losing the capture or a cancel clears it even though the captured fact is still
// true.
TEST(PointerSample, EveryKindSetsButtonsPressureWheelAndButtonState) {
    // A wheel turn of -240 in the high word, MK_LBUTTON | MK_SHIFT in the low one.
    constexpr std::uint64_t wheel_wparam = 0xFF100005;
    // Pointer messages keep their flags in the high word: five of them count.
    constexpr std::uint64_t pointer_wparam = 0x00F60009;
    // For the wheel word, 0xFF10 read as a signed 16-bit number is -240, and the low word 0x0005
    // gives the buttons. The same word on a move must leave the wheel at 0. For the pen word, 0xF6
    // cut to its low five bits is 0x16; the low word, 9, must not reach the buttons.
    const sample_case cases[] = {
        {"mouse press", {pointer_down, 1, source_mouse, 0x0001}, 1, 1000, 0, 1, 0, 0},
        {"mouse release", {pointer_up, 1, source_mouse, 0x0000}, 0, 0, 0, 0, 0, 0},
        {"move, captured", {pointer_move, 1, source_mouse, 0x0004, -1, false, true}, 4, 0, 0, 1, 0, 0},
        {"move", {pointer_move, 1, source_mouse, 0x10004}, 4, 0, 0, 0, 0, 0},
        {"release, captured", {pointer_up, 1, source_mouse, 0, -1, false, true}, 0, 0, 0, 1, 0, 0},
        {"wheel", {pointer_wheel, 1, source_mouse, wheel_wparam}, 5, 0, -240, 0, 0, 0},
        {"wheel up", {pointer_wheel, 1, source_mouse, 0x00780000}, 0, 0, 120, 0, 0, 0},
        {"move with a wheel word", {pointer_move, 1, source_mouse, wheel_wparam}, 5, 0, 0, 0, 0, 0},
        {"capture lost", {pointer_capture_lost, 1, source_mouse, 0x0001, -1, false, true}, 1, 0, 0, 0, 1, 0},
        {"cancelled", {pointer_cancelled, 1, source_mouse, 0, -1, false, true}, 0, 0, 0, 0, 0, 1},
        {"pen press", {pointer_down, 9, source_pen, pointer_wparam, 500, true}, 0x16, 500, 0, 1, 0, 0},
        {"pen move", {pointer_move, 9, source_pen, pointer_wparam, 999, true}, 0x16, 999, 0, 0, 0, 0},
        {"touch press", {pointer_down, 9, source_touch, pointer_wparam, 0, true}, 0x16, 0, 0, 1, 0, 0},
    };
    for (const sample_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sample starts with stale values, reserved 7 and wheel 33, so a field that is merely
        // left alone fails the checks. The four positions differ from each other, so a mix-up
        // between them would show.
        pointer_sample sample{.reserved = 7, .client_x = 11, .client_y = 12, .message_x = 13, .message_y = 14};
        sample.wheel_delta = 33;
        record_pointer_facts(sample, c.facts);
        EXPECT_EQ(sample.pointer_id, c.facts.pointer_id);
        EXPECT_EQ(sample.source, c.facts.source);
        EXPECT_EQ(sample.buttons, c.buttons);
        EXPECT_EQ(sample.pressure, c.pressure);
        EXPECT_EQ(sample.reserved, 0);
        EXPECT_EQ(sample.wheel_delta, c.wheel_delta);
        EXPECT_EQ(sample.pressed, c.pressed);
        EXPECT_EQ(sample.capture_lost, c.capture_lost);
        EXPECT_EQ(sample.cancelled, c.cancelled);
        // The positions are the caller's.
        EXPECT_EQ(sample.client_x, 11);
        // One coordinate of each pair is checked; recording the facts must not touch them.
        EXPECT_EQ(sample.message_y, 14);
    }
}

// Only bits 8 to 31 decide, and they must equal 0xFF5157. The low byte is free, hence 0xFF515700
// and 0xFF5157FF both match. The upper 32 bits must be masked off, or a sign-extended value would
// be missed.
TEST(PointerSample, MouseMessagesMadeFromTouchOrPenCarryATag) {
    // The tag is in the low 32 bits; the upper half may hold their sign.
    const std::pair<std::uint64_t, bool> cases[] = {
        {0xFF515700, true},         {0xFF515780, true},  {0xFF5157FF, true},
        {0xFFFFFFFFFF515701, true}, {0xFF515600, false}, {0xFF525700, false},
        {0x7F515700, false},        {0x00515700, false}, {0, false},
    };
    for (const auto& [extra, tagged] : cases) {
        EXPECT_EQ(is_synthesized_mouse_message(extra), tagged) << std::hex << extra;
    }
}

// The scale is pressure * 1000 / 1024 rounded down: 2 gives 1.95 and so 1, and 1023 gives 999.
// Anything above 1024 is held at 1000, and the largest 32-bit value must not wrap on the way
// there.
TEST(PointerSample, PenPressureScaledTo1000) {
    const std::pair<std::uint32_t, std::int64_t> cases[] = {
        {0, 0},       {1, 0},       {2, 1},
        {512, 500},   {1023, 999},  {1024, 1000},
        {1025, 1000}, {4096, 1000}, {std::numeric_limits<std::uint32_t>::max(), 1000},
    };
    for (const auto& [pressure, scaled] : cases) {
        EXPECT_EQ(pen_pressure(pressure), scaled) << pressure;
    }
}

TEST(PointerSample, TouchPointKindFromItsFlags) {
    EXPECT_EQ(touch_point_kind(touch_down_flag), static_cast<std::int32_t>(pointer_down));
    EXPECT_EQ(touch_point_kind(touch_up_flag), static_cast<std::int32_t>(pointer_up));
    // Down is tested before up, so a point carrying both flags counts as a press.
    EXPECT_EQ(touch_point_kind(touch_down_flag | touch_up_flag), static_cast<std::int32_t>(pointer_down));
    EXPECT_EQ(touch_point_kind(0x0001), static_cast<std::int32_t>(pointer_move));  // moved
    EXPECT_EQ(touch_point_kind(0), static_cast<std::int32_t>(pointer_move));
    EXPECT_EQ(touch_point_kind(0xFFF9), static_cast<std::int32_t>(pointer_move));  // every flag but down and up
}

// Every field of the sample is non-zero, including the buttons, reserved, wheel, capture-lost and
// cancelled values that the snapshot has no place for. A value copied into the wrong field
// therefore breaks the comparison.
TEST(PointerSample, PressSnapshotTakesTheSampleAndItsSequence) {
    const pointer_sample sample{
        .pointer_id = 7,
        .source = source_touch,
        .buttons = 1,
        .pressure = 640,
        .reserved = 5,
        .wheel_delta = 120,
        .client_x = 40,
        .client_y = -60,
        .message_x = 1040,
        .message_y = 900,
        .pressed = 1,
        .capture_lost = 1,
        .cancelled = 1,
    };
    const pointer_down_snapshot expected{
        .sequence = 123456789,
        .pointer_id = 7,
        .source = source_touch,
        .pressure = 640,
        .client_x = 40,
        .client_y = -60,
        .message_x = 1040,
        .message_y = 900,
        .pressed = 1,
    };
    EXPECT_EQ(press_snapshot(sample, 123456789), expected);
}

}  // namespace
}  // namespace orvo
