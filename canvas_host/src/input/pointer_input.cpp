// Recording of one pointer event (mouse, touch or pen) in the record's last
// pointer sample, and of the snapshot taken at every press.
#include <windowsx.h>

#include "input/input_platform.h"
#include "input/input_recording.h"

namespace orvo {
namespace {

// Mouse messages that the system made from touch or pen input carry this tag
// in their extra information; the touch or pen message itself is recorded.
constexpr std::uint64_t synthesized_mouse_mask = 0xFFFFFF00u;
constexpr std::uint64_t synthesized_mouse_signature = 0xFF515700u;

bool is_synthesized_mouse_message() {
    const auto extra = static_cast<std::uint64_t>(active_input_platform().message_extra_info());
    return (extra & synthesized_mouse_mask) == synthesized_mouse_signature;
}

}  // namespace

void pointer_event(window_record& record, std::int32_t kind, std::int64_t id, std::int64_t source, WPARAM wParam,
                   LPARAM lParam, std::int64_t pressure, bool pointer_message) {
    if (source == source_mouse && kind <= static_cast<std::int32_t>(pointer_wheel) && is_synthesized_mouse_message()) {
        return;
    }

    pointer_sample& sample = record.pointer;
    sample.pointer_id = id;
    sample.source = source;
    sample.buttons =
        pointer_message ? static_cast<std::int64_t>((wParam >> 16) & 0x1F) : static_cast<std::int64_t>(wParam & 0xFFFF);
    if (pressure == -1) {
        pressure = kind == pointer_down ? 1000 : 0;
    }
    sample.pressure = pressure;
    sample.reserved = 0;
    sample.wheel_delta = kind == pointer_wheel ? GET_WHEEL_DELTA_WPARAM(wParam) : 0;

    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    sample.message_x = point.x;
    sample.message_y = point.y;
    if (pointer_message) {
        ScreenToClient(record.window, &point);
    }
    sample.client_x = point.x;
    sample.client_y = point.y;

    if (kind == pointer_capture_lost || kind == pointer_cancelled) {
        sample.pressed = 0;
    } else if (kind == pointer_down) {
        sample.pressed = 1;
    } else {
        sample.pressed = record.window != nullptr && GetCapture() == record.window ? 1 : 0;
    }
    sample.capture_lost = kind == pointer_capture_lost ? 1 : 0;
    sample.cancelled = kind == pointer_cancelled ? 1 : 0;

    stamp_event(record, kind);
    if (kind == pointer_down) {
        take_pointer_down_snapshot(record);
    }
}

void take_pointer_down_snapshot(window_record& record) {
    const pointer_sample& sample = record.pointer;
    record.pointer_down = pointer_down_snapshot{
        .sequence = static_cast<std::int64_t>(record.last_sequence),
        .pointer_id = sample.pointer_id,
        .source = sample.source,
        .pressure = sample.pressure,
        .client_x = sample.client_x,
        .client_y = sample.client_y,
        .message_x = sample.message_x,
        .message_y = sample.message_y,
        .pressed = sample.pressed,
    };
}

}  // namespace orvo
