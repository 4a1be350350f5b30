// The drawn radius and the triangle fan of a rounded rectangle.
#include "core/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvo {
namespace {

constexpr int arc_points = 9;
constexpr double arc_step_degrees = 11.25;

}  // namespace

float rounded_rect_radius(std::int64_t width, std::int64_t height, std::int64_t radius) {
    return std::min({static_cast<float>(width) / 2.0F, static_cast<float>(radius), static_cast<float>(height) / 2.0F});
}

std::array<canvas_vertex, rounded_rect_vertex_count> rounded_rect_fan(std::int64_t x, std::int64_t y,
                                                                      std::int64_t width, std::int64_t height,
                                                                      float radius) {
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const std::array<canvas_vertex, 4> corner_centres{
        canvas_vertex{left + w - radius, top + radius},
        canvas_vertex{left + w - radius, top + h - radius},
        canvas_vertex{left + radius, top + h - radius},
        canvas_vertex{left + radius, top + radius},
    };

    std::array<canvas_vertex, rounded_rect_vertex_count> fan{};
    std::size_t next = 0;
    fan[next++] = canvas_vertex{left + w / 2.0F, top + h / 2.0F};
    for (std::size_t corner = 0; corner < corner_centres.size(); ++corner) {
        for (int k = 0; k < arc_points; ++k) {
            const double degrees = -90.0 + 90.0 * static_cast<double>(corner) + arc_step_degrees * k;
            const double radians = degrees * std::numbers::pi / 180.0;
            fan[next++] = canvas_vertex{corner_centres[corner].x + radius * static_cast<float>(std::cos(radians)),
                                        corner_centres[corner].y + radius * static_cast<float>(std::sin(radians))};
        }
    }
    fan[next] = fan[1];
    return fan;
}

}  // namespace orvo
