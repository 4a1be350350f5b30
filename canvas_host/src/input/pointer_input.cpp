// Recording of one pointer event (mouse, touch or pen) in the record's last
// pointer sample, and of the snapshot taken at every press.
#include <windowsx.h>

#include "core/pointer_samples.h"
#include "input/input_platform.h"
#include "input/input_recording.h"

namespace orvo {

// Fills the record's pointer sample from one message, stamps the event and, for a press, copies
// the sample into a separate snapshot. Synthesized mouse messages are dropped before anything in
// the record changes.
void pointer_event(window_record& record, std::int32_t kind, std::int64_t id, std::int64_t source, WPARAM wParam,
                   LPARAM lParam, std::int64_t pressure, bool pointer_message) {
    if (source == source_mouse && kind <= static_cast<std::int32_t>(pointer_wheel) &&
        is_synthesized_mouse_message(static_cast<std::uint64_t>(active_input_platform().message_extra_info()))) {
        return;
    }

    pointer_sample& sample = record.pointer;
    record_pointer_facts(sample, pointer_event_facts{
                                     .kind = kind,
                                     .pointer_id = id,
                                     .source = source,
                                     .wparam = wParam,
                                     .pressure = pressure,
                                     .pointer_message = pointer_message,
                                     .window_has_capture = record.window != nullptr && GetCapture() == record.window,
                                 });

    // These macros sign-extend each half, so 0xFFF6 becomes -10; coordinates left of or above the
    // origin stay negative.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    sample.message_x = point.x;
    sample.message_y = point.y;
    // Pointer messages carry screen coordinates, so they are converted for the client fields;
    // message_x and message_y keep the values as received.
    if (pointer_message) {
        ScreenToClient(record.window, &point);
    }
    sample.client_x = point.x;
    sample.client_y = point.y;

    // Stamping comes first because it sets last_sequence, which ties the press snapshot to this
    // event.
    stamp_event(record, kind);
    if (kind == pointer_down) {
        record.pointer_down = press_snapshot(sample, record.last_sequence);
    }
}

}  // namespace orvo
