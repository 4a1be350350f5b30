// DrawRectRgba and DrawRoundedRectRgba: filled rectangles in immediate mode.
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>

#include "core/rounded_rect.h"
#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"
#include "render/colour.h"

namespace orvo {

// Draws opaque filled shapes for the open window straight into the current GL context. Both calls
// check the window first, set the colour, then send vertices. The rounded one falls back to the
// plain one when its corners would be too small to show.
void DrawRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t r,
                  std::int64_t g, std::int64_t b) {
    require_open_window("DrawRectRgba");
    set_draw_color(r, g, b);
    // Float sums: no integer overflow whatever the arguments.
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = left + static_cast<float>(std::max<std::int64_t>(width, 0));
    const float bottom = top + static_cast<float>(height);
    // The corners go round the outline; in a crossing order the quad would fold over itself.
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

void DrawRoundedRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t radius,
                         std::int64_t r, std::int64_t g, std::int64_t b) {
    require_open_window("DrawRoundedRectRgba");
    if (width <= 0 || height <= 0) {
        return;
    }
    const float drawn_radius = rounded_rect_radius(width, height, radius);
    // At half a pixel or less a plain rectangle is drawn; DrawRectRgba sets the colour itself, so
    // that is not done before this branch.
    if (drawn_radius <= 0.5F) {
        DrawRectRgba(x, y, width, height, r, g, b);
        return;
    }
    set_draw_color(r, g, b);
    glBegin(GL_TRIANGLE_FAN);
    for (const canvas_vertex& vertex : rounded_rect_fan(x, y, width, height, drawn_radius)) {
        glVertex2f(vertex.x, vertex.y);
    }
    glEnd();
}

}  // namespace orvo
