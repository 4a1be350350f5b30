// The current drawing colour of the canvas, in sRGB or linear terms as the
// window's output takes it.
#include "render/colour.h"

#include <windows.h>
#include <GL/gl.h>

#include "core/colour_transfer.h"
#include "registry/window_registry.h"

namespace orvo {

void set_draw_color(std::int64_t r, std::int64_t g, std::int64_t b) {
    const window_record* record = current_window();
    if (record == nullptr || record->srgb_output_active == 0) {
        glColor4ub(clamp_byte(r), clamp_byte(g), clamp_byte(b), 255);
    } else {
        glColor4f(srgb_to_linear(r), srgb_to_linear(g), srgb_to_linear(b), 1.0F);
    }
}

}  // namespace orvo
