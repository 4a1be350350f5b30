// The pointer sample's fields, pen pressure, touch point kinds, the tag of
// synthesized mouse messages and the press snapshot.
#include "core/pointer_samples.h"

namespace orvo {
namespace {

// Mouse messages that the system made from touch or pen input carry this tag
// in their extra information; the touch or pen message itself is recorded.
constexpr std::uint64_t synthesized_mouse_mask = 0xFFFFFF00u;
constexpr std::uint64_t synthesized_mouse_signature = 0xFF515700u;

// The wheel turn in the high word of a wheel message's wParam, signed.
std::int64_t wheel_delta_of(std::uint64_t wparam) { return static_cast<std::int16_t>((wparam >> 16) & 0xFFFF); }

}  // namespace

void record_pointer_facts(pointer_sample& sample, const pointer_event_facts& facts) {
    const std::int32_t kind = facts.kind;
    sample.pointer_id = facts.pointer_id;
    sample.source = facts.source;
    sample.buttons = facts.pointer_message ? static_cast<std::int64_t>((facts.wparam >> 16) & 0x1F)
                                           : static_cast<std::int64_t>(facts.wparam & 0xFFFF);
    std::int64_t pressure = facts.pressure;
    if (pressure == pressure_by_kind) {
        pressure = kind == pointer_down ? 1000 : 0;
    }
    sample.pressure = pressure;
    sample.reserved = 0;
    sample.wheel_delta = kind == pointer_wheel ? wheel_delta_of(facts.wparam) : 0;

    if (kind == pointer_capture_lost || kind == pointer_cancelled) {
        sample.pressed = 0;
    } else if (kind == pointer_down) {
        sample.pressed = 1;
    } else {
        sample.pressed = facts.window_has_capture ? 1 : 0;
    }
    sample.capture_lost = kind == pointer_capture_lost ? 1 : 0;
    sample.cancelled = kind == pointer_cancelled ? 1 : 0;
}

bool is_synthesized_mouse_message(std::uint64_t extra_info) {
    return (extra_info & synthesized_mouse_mask) == synthesized_mouse_signature;
}

std::int64_t pen_pressure(std::uint32_t pressure) {
    const std::uint64_t scaled = static_cast<std::uint64_t>(pressure) * 1000;
    return scaled > 1023999 ? 1000 : static_cast<std::int64_t>(scaled / 1024);
}

std::int32_t touch_point_kind(std::uint32_t flags) {
    if ((flags & touch_down_flag) != 0) {
        return pointer_down;
    }
    if ((flags & touch_up_flag) != 0) {
        return pointer_up;
    }
    return pointer_move;
}

pointer_down_snapshot press_snapshot(const pointer_sample& sample, std::uint64_t sequence) {
    return pointer_down_snapshot{
        .sequence = static_cast<std::int64_t>(sequence),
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
