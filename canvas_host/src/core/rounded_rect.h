// Geometry of the rounded rectangles of the canvas: the radius drawn and the
// triangle fan that fills one.
#pragma once

#include <array>
#include <cstdint>

namespace orvo {

struct canvas_vertex {
    float x = 0.0F;
    float y = 0.0F;

    friend bool operator==(const canvas_vertex&, const canvas_vertex&) = default;
};

inline constexpr std::size_t rounded_rect_vertex_count = 38;

// The corner radius actually drawn: the smallest of half the width, the
// radius and half the height. At 0.5 or less a plain rectangle is drawn.
float rounded_rect_radius(std::int64_t width, std::int64_t height, std::int64_t radius);

// The triangle fan of a rounded rectangle: its centre, nine points on each
// corner arc (top-right, bottom-right, bottom-left, top-left, clockwise on a
// y-down canvas) and the first arc point again to close the fan.
std::array<canvas_vertex, rounded_rect_vertex_count> rounded_rect_fan(std::int64_t x, std::int64_t y,
                                                                      std::int64_t width, std::int64_t height,
                                                                      float radius);

}  // namespace orvo
