// Recording of WM_TOUCH points and of WM_POINTER* messages with pen pressure.
#include <vector>

#include "input/input_platform.h"
#include "input/input_recording.h"

namespace orvo {
namespace {

void record_touch_point(window_record& record, HWND window, const TOUCHINPUT& input) {
    ++record.touch_points_seen;
    // Touch coordinates come in hundredths of a screen pixel.
    const LONG screen_x = input.x / 100;
    const LONG screen_y = input.y / 100;
    POINT point{screen_x, screen_y};
    ScreenToClient(window, &point);

    std::int32_t kind = pointer_move;
    if ((input.dwFlags & TOUCHEVENTF_DOWN) != 0) {
        kind = pointer_down;
    } else if ((input.dwFlags & TOUCHEVENTF_UP) != 0) {
        kind = pointer_up;
    }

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
    stamp_event(record, kind);
    if (kind == pointer_down) {
        take_pointer_down_snapshot(record);
    }
}

// Pen pressure 0..1024 scaled to 0..1000.
std::int64_t pen_pressure(UINT32 pressure) {
    const std::uint64_t scaled = static_cast<std::uint64_t>(pressure) * 1000;
    return scaled > 1023999 ? 1000 : static_cast<std::int64_t>(scaled / 1024);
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
        default: return 0;
    }

    std::int32_t kind = pointer_move;
    std::int64_t pressure = 0;
    if (message == WM_POINTERDOWN) {
        kind = pointer_down;
        pressure = 1000;
    } else if (message == WM_POINTERUP) {
        kind = pointer_up;
    }
    if (source == source_pen) {
        POINTER_PEN_INFO pen{};
        if (platform.pointer_pen_info(id, pen) && (pen.penMask & PEN_MASK_PRESSURE) != 0) {
            pressure = pen_pressure(pen.pressure);
        }
    }
    pointer_event(record, kind, id, source, wParam, lParam, pressure, true);
    return 0;
}

}  // namespace orvo
