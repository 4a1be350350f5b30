// One display as a host publishes it, and the check of its geometry.
#pragma once

#include <cstdint>
#include <string>

namespace orvo {

struct host_display_info {
    std::string id;      // non-empty
    std::int32_t x = 0;  // top-left corner; may be negative
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t work_x = 0;  // the work area, in the same coordinates
    std::int32_t work_y = 0;
    std::int32_t work_width = 0;
    std::int32_t work_height = 0;
    std::int32_t scale = 0;  // positive; its unit is the host's
    bool primary = false;

    friend bool operator==(const host_display_info&, const host_display_info&) = default;
};

// "ok"; "invalid-display-geometry" for an empty id or a size or scale at 0 or
// below; "work-area-outside-display" when the work area does not lie inside
// the display. Edges are summed exactly, so displays near the edge of the
// 32-bit coordinate range are judged by where they really end.
std::string validate_display(const host_display_info& display);

}  // namespace orvo
