// What a pointer event leaves in a window record without asking the system:
// the sample's buttons, pressure, wheel turn and button state, pen pressure,
// the kind of a touch point, the tag of mouse messages made from touch or
// pen, and the snapshot taken at a press.
#pragma once

#include <cstdint>

#include "core/input_events.h"

namespace orvo {

// The system's flags of a touch point going down and coming up.
inline constexpr std::uint32_t touch_down_flag = 0x0002;
inline constexpr std::uint32_t touch_up_flag = 0x0004;

// Asks for the pressure that goes with the kind: 1000 for a press, else 0.
inline constexpr std::int64_t pressure_by_kind = -1;

// The pointer event itself, as far as its message says it.
struct pointer_event_facts {
    std::int32_t kind = 0;  // an input_event_kind
    std::int64_t pointer_id = 0;
    std::int64_t source = 0;
    std::uint64_t wparam = 0;
    std::int64_t pressure = pressure_by_kind;
    bool pointer_message = false;  // WM_POINTER*, else a mouse message
    // The window holds the mouse capture: a held button for every kind but a
    // press, a capture loss and a cancel.
    bool window_has_capture = false;
};

// Sets every field of `sample` but the positions.
void record_pointer_facts(pointer_sample& sample, const pointer_event_facts& facts);

// Whether the extra information of a mouse message carries the tag the
// system puts on mouse messages it made from touch or pen input.
bool is_synthesized_mouse_message(std::uint64_t extra_info);

// Pen pressure 0..1024 scaled to 0..1000.
std::int64_t pen_pressure(std::uint32_t pressure);

// pointer_down, pointer_up or pointer_move for the flags of a touch point.
std::int32_t touch_point_kind(std::uint32_t flags);

// The press snapshot of `sample`, recorded as event `sequence`.
pointer_down_snapshot press_snapshot(const pointer_sample& sample, std::uint64_t sequence);

}  // namespace orvo
