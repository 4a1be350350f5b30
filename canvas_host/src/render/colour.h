// The drawing colour of the canvas.
#pragma once

#include <cstdint>

namespace orvo {

// Sets the current drawing colour for the current window (opaque).
void set_draw_color(std::int64_t r, std::int64_t g, std::int64_t b);

}  // namespace orvo
