// Recording of WM_TOUCH points and of WM_POINTER* messages with pen pressure.
#include <vector>

#include "core/pointer_samples.h"
#include "input/input_platform.h"
#include "input/input_recording.h"

namespace orvo {
namespace {

// Records touch and pen input through two routes. WM_TOUCH points are written straight into the
// record, one event per point, while WM_POINTER messages are reduced to a kind, source and
// pressure and handed to pointer_event. Both reach the system through the active input platform.
static_assert(touch_down_flag == TOUCHEVENTF_DOWN && touch_up_flag == TOUCHEVENTF_UP);

void record_touch_point(window_record& record, HWND window, const TOUCHINPUT& input) {
    ++record.touch_points_seen;
    // Touch coordinates come in hundredths of a screen pixel.
    const LONG screen_x = input.x / 100;
    // Integer division drops the fraction: 12345 becomes pixel 123.
    const LONG screen_y = input.y / 100;
    POINT point{screen_x, screen_y};
    ScreenToClient(window, &point);

    const std::int32_t kind = touch_point_kind(input.dwFlags);

    // The whole sample is replaced, so no wheel delta, capture or cancel state survives from an
    // earlier event. After a message with several points, it holds the last one.
    record.pointer = pointer_sample{
        .pointer_id = static_cast<std::int64_t>(input.dwID),
        .source = source_touch,
        .buttons = (input.dwFlags & TOUCHEVENTF_DOWN) != 0 ? 1 : 0,
        .pressure = kind == pointer_down ? 1000 : 0,
        .reserved = 0,
        .wheel_delta = 0,
        .client_x = point.x,
        .client_y = point.y,
        .message_x = screen_x,
        .message_y = screen_y,
        .pressed = kind == pointer_down ? 1 : 0,
        .capture_lost = 0,
        .cancelled = 0,
    };
    // Must precede the snapshot, which takes the sequence number set here.
    stamp_event(record, kind);
    if (kind == pointer_down) {
        record.pointer_down = press_snapshot(record.pointer, record.last_sequence);
    }
}

}  // namespace

LRESULT handle_touch(window_record& record, HWND window, WPARAM wParam, LPARAM lParam) {
    input_platform& platform = active_input_platform();
    const auto touch = reinterpret_cast<HTOUCHINPUT>(lParam);
    const UINT count = LOWORD(wParam);
    std::vector<TOUCHINPUT> inputs(count);
    if (count != 0 && platform.touch_input_info(touch, inputs)) {
        for (const TOUCHINPUT& input : inputs) {
            record_touch_point(record, window, input);
        }
    }
    // Reached also when the count is zero or the read fails, so the handle is closed exactly once
    // on each path.
    platform.close_touch_input(touch);
    return 0;
}

LRESULT handle_pointer_message(window_record& record, UINT message, WPARAM wParam, LPARAM lParam) {
    input_platform& platform = active_input_platform();
    const UINT32 id = LOWORD(wParam);
    POINTER_INPUT_TYPE type = 0;
    if (!platform.pointer_type(id, type)) {
        return 0;
    }
    std::int64_t source = 0;
    switch (type) {
        case PT_MOUSE: source = source_mouse; break;
        case PT_TOUCH: source = source_touch; break;
        case PT_PEN: source = source_pen; break;
        // Other device types are consumed without being recorded.
        default: return 0;
    }

    std::int32_t kind = pointer_move;
    std::int64_t pressure = 0;
    if (message == WM_POINTERDOWN) {
        kind = pointer_down;
        // A press counts as full pressure, 1000, unless a pen reports its own value below; moves
        // and releases start from 0.
        pressure = 1000;
    } else if (message == WM_POINTERUP) {
        kind = pointer_up;
    }
    if (source == source_pen) {
        POINTER_PEN_INFO pen{};
        // The mask is looked at only after a successful read; a pen without pressure data keeps
        // the default for its kind.
        if (platform.pointer_pen_info(id, pen) && (pen.penMask & PEN_MASK_PRESSURE) != 0) {
            pressure = pen_pressure(pen.pressure);
        }
    }
    // The final true makes pointer_event convert the position from screen to client coordinates.
    pointer_event(record, kind, id, source, wParam, lParam, pressure, true);
    return 0;
}

}  // namespace orvo
