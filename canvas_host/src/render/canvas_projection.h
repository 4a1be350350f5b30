// The viewport and projection of the canvas, set by every frame's begin and
// by the repaint after a resize.
#pragma once

#include <cstdint>

namespace orvo {

// Viewport and projection for client pixels with y downwards.
void apply_canvas_projection(std::int32_t width, std::int32_t height);

}  // namespace orvo
