// Presentation of canvas frames: the repaint after a resize, and the layered
// present of translucent windows through a DIB section.
#include "render/presentation.h"

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "core/colour_transfer.h"
#include "registry/win32_handles.h"
#include "render/canvas_projection.h"

namespace orvo {
namespace {

constexpr std::int32_t largest_layered_side = 2048;
constexpr std::uint64_t layered_budget_bytes = 64ull * 1024 * 1024;

// Makes sure the record holds a DIB section of `width` by `height` selected
// into its memory context, within the budget shared by all windows.
bool ensure_layered_dib(window_record& record, std::uint32_t width, std::uint32_t height) {
    if (record.dib_section != nullptr && record.dib_bits != nullptr && record.dib_width == width &&
        record.dib_height == height) {
        return true;
    }
    window_registry_state& registry = window_registry();
    const std::uint64_t bytes = std::uint64_t{width} * height * 4;
    if (registry.dib_total_bytes + bytes - record.dib_bytes > layered_budget_bytes) {
        return false;
    }

    // A memory context made here is deleted again when the DIB fails.
    unique_memory_dc fresh_dc;
    if (record.memory_dc == nullptr) {
        fresh_dc.reset(CreateCompatibleDC(nullptr));
        if (fresh_dc == nullptr) {
            return false;
        }
    }
    HDC memory_dc = record.memory_dc != nullptr ? record.memory_dc : fresh_dc.get();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = static_cast<LONG>(height);  // positive: bottom-up rows, as glReadPixels gives them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    unique_gdi_object dib(CreateDIBSection(memory_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (dib == nullptr || bits == nullptr) {
        return false;
    }
    HGDIOBJ replaced = SelectObject(memory_dc, dib.get());
    if (replaced == nullptr || replaced == HGDI_ERROR) {
        return false;
    }

    if (record.dib_section != nullptr) {
        // The old DIB was the one selected; the object it once replaced stays saved.
        DeleteObject(record.dib_section);
        registry.dib_total_bytes -= record.dib_bytes;
    } else {
        record.dib_replaced_object = replaced;
        ++registry.dib_count;
    }
    if (fresh_dc != nullptr) {
        record.memory_dc = fresh_dc.release();
    }
    record.dib_section = static_cast<HBITMAP>(dib.release());
    record.dib_bits = bits;
    record.dib_width = width;
    record.dib_height = height;
    record.dib_bytes = bytes;
    registry.dib_total_bytes += bytes;
    return true;
}

// Turns the BGRA pixels read from the canvas into premultiplied sRGB and
// keeps the top-left pixel (the last row of a bottom-up DIB) as 0xAARRGGBB.
void premultiply_pixels(window_record& record) {
    auto* pixels = static_cast<std::uint8_t*>(record.dib_bits);
    const std::uint64_t count = std::uint64_t{record.dib_width} * record.dib_height;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint8_t* pixel = pixels + i * 4;
        const std::uint8_t alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = premultiply_srgb(pixel[channel], alpha);
        }
    }
    const std::uint8_t* top_left = pixels + std::uint64_t{record.dib_height - 1} * record.dib_width * 4;
    record.sample_pixel = std::uint64_t{top_left[3]} << 24 | std::uint64_t{top_left[2]} << 16 |
                          std::uint64_t{top_left[1]} << 8 | std::uint64_t{top_left[0]};
}

}  // namespace

void repaint_after_resize(window_record& record) {
    if (record.device_context == nullptr || record.gl_context == nullptr || record.client_width <= 0 ||
        record.client_height <= 0) {
        return;
    }
    wglMakeCurrent(record.device_context, record.gl_context);
    apply_canvas_projection(record.client_width, record.client_height);
    glDisable(GL_DEPTH_TEST);
    const bool srgb = record.srgb_output_active != 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (record.translucent != 0) {
            glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        } else {
            glClearColor(color_component(10, srgb), color_component(11, srgb), color_component(13, srgb), 1.0F);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(record.device_context);
    }
}

void present_layered_frame(window_record& record) {
    record.presented = 0;
    if (record.client_width > largest_layered_side || record.client_height > largest_layered_side) {
        return;
    }
    const auto width = static_cast<std::uint32_t>(std::max(record.client_width, 1));
    const auto height = static_cast<std::uint32_t>(std::max(record.client_height, 1));
    if (!ensure_layered_dib(record, width, height)) {
        return;
    }

    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                 record.dib_bits);
    premultiply_pixels(record);

    const unique_window_dc screen(GetDC(nullptr), window_dc_deleter{nullptr});
    POINT position{record.window_x, record.window_y};
    SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (UpdateLayeredWindow(record.window, screen.get(), &position, &size, record.memory_dc, &origin, 0, &blend,
                            ULW_ALPHA) == FALSE) {
        return;
    }
    ++record.frames_presented;
    record.presented = 1;
    if (IsWindowVisible(record.window) == FALSE) {
        ShowWindow(record.window, SW_SHOW);
    }
}

}  // namespace orvo
