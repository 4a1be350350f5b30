// The kinds of input event the host stamps, the pointer sources, and the
// pointer state a window record keeps: the last sample and the snapshot of
// the last press.
#pragma once

#include <cstdint>

namespace orvo {

enum input_event_kind : std::uint64_t {
    key_down = 100,
    key_up = 101,
    pointer_move = 200,
    pointer_down = 201,
    pointer_up = 202,
    pointer_wheel = 203,
    pointer_capture_lost = 204,
    pointer_cancelled = 205,
    file_drop = 210,
};

enum pointer_source : std::int64_t {
    source_mouse = 1,
    source_touch = 2,
    source_pen = 3,
};

// The last pointer event.
struct pointer_sample {
    std::int64_t pointer_id = 0;
    std::int64_t source = 0;
    std::int64_t buttons = 0;
    std::int64_t pressure = 0;  // 0..1000
    std::int64_t reserved = 0;
    std::int64_t wheel_delta = 0;
    std::int64_t client_x = 0;
    std::int64_t client_y = 0;
    std::int64_t message_x = 0;
    std::int64_t message_y = 0;
    std::int64_t pressed = 0;
    std::int64_t capture_lost = 0;
    std::int64_t cancelled = 0;
};

// Taken at every pointer-down event.
struct pointer_down_snapshot {
    std::int64_t sequence = 0;
    std::int64_t pointer_id = 0;
    std::int64_t source = 0;
    std::int64_t pressure = 0;
    std::int64_t client_x = 0;
    std::int64_t client_y = 0;
    std::int64_t message_x = 0;
    std::int64_t message_y = 0;
    std::int64_t pressed = 0;

    friend bool operator==(const pointer_down_snapshot&, const pointer_down_snapshot&) = default;
};

}  // namespace orvo
