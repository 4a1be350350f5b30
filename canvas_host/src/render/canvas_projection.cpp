// The canvas's viewport and orthographic projection in client pixels.
#include "render/canvas_projection.h"

#include <windows.h>
#include <GL/gl.h>

#include <algorithm>

namespace orvo {

void apply_canvas_projection(std::int32_t width, std::int32_t height) {
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace orvo
