// BeginFrame and EndFrame: the canvas state of a frame, and the end of a frame
// with its presentation.
#include "render/frame.h"

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <limits>

#include "core/colour_transfer.h"
#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"
#include "render/canvas_projection.h"
#include "render/presentation.h"

namespace orvo {
namespace {

// Prepares the GL state a frame is drawn in, then closes the frame and shows it. BeginFrame resets
// whatever earlier drawing may have left behind and clears the canvas; EndFrame marks and counts
// the frame before presenting it. The flag and the counter are atomics shared by all windows,
// while size, colour mode and translucency come from the window's record.
constexpr std::uint32_t frame_ended_bit = 2;

// Colour mask and stencil state that no drawing of a frame changes.
void reset_masks_and_stencil() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void apply_blending(const window_record& record) {
    glEnable(GL_BLEND);
    if (record.translucent != 0 && record.blend_func_separate != nullptr) {
        const auto blend_func_separate = reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(record.blend_func_separate);
        blend_func_separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

std::atomic<std::uint32_t>& frame_flag() {
    static std::atomic<std::uint32_t> flag{0};
    return flag;
}

std::atomic<std::int64_t>& frame_counter() {
    static std::atomic<std::int64_t> counter{0};
    return counter;
}

void raise_saturating(std::atomic<std::int64_t>& counter) {
    // A failed exchange reloads value, so the limit is tested again before each retry and the
    // counter can't wrap to a negative number.
    std::int64_t value = counter.load();
    while (value != std::numeric_limits<std::int64_t>::max() && !counter.compare_exchange_weak(value, value + 1)) {
    }
}

void BeginFrame() {
    window_record& record = require_open_window("BeginFrame");
    apply_canvas_projection(record.client_width, record.client_height);
    glDisable(GL_DEPTH_TEST);
    // glClear obeys the scissor box and the write masks, so both are reset before the clear below;
    // otherwise parts of the old frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    reset_masks_and_stencil();
    apply_blending(record);
    glClearStencil(0);
    const bool srgb = record.srgb_output_active != 0;
    glClearColor(color_component(17, srgb), color_component(27, srgb), color_component(34, srgb), 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void EndFrame() {
    window_record& record = require_open_window("EndFrame");
    frame_flag().fetch_or(frame_ended_bit);
    raise_saturating(frame_counter());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    reset_masks_and_stencil();
    glFlush();
    // The layered path reads the back buffer, whose contents are undefined after a swap, so
    // translucent windows are not swapped here.
    if (record.translucent == 0) {
        SwapBuffers(record.device_context);
    } else {
        present_layered_frame(record);
    }
}

}  // namespace orvo
