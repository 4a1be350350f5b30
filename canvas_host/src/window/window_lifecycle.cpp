// DPI and monitor tracking, caption colours and the teardown of one window.
#include "window/window_lifecycle.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "registry/win32_handles.h"
#include "services/pointer_lock.h"
#include "window/canvas_fonts.h"

namespace orvo {

namespace {

using dwm_set_window_attribute_fn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

struct caption_attribute {
    DWORD attribute;
    // Colours hold red in the lowest byte: 0x00181412 is red 0x12, green 0x14, blue 0x18.
    DWORD value;
};

// Dark mode (20, and 19 on older systems), then caption, border and text
// colours as COLORREF.
constexpr caption_attribute caption_attributes[] = {
    {20, 1}, {19, 1}, {35, 0x00181412}, {34, 0x00362F2B}, {36, 0x00E2E8E8},
};

// GDI does not delete a bitmap that is still selected into a device context, so the object it
// replaced goes back in first, then the bitmap is deleted, then the context.
void release_layered_buffers(window_record& record) {
    auto& registry = window_registry();
    if (record.memory_dc != nullptr && record.dib_replaced_object != nullptr) {
        SelectObject(record.memory_dc, record.dib_replaced_object);
    }
    record.dib_replaced_object = nullptr;
    if (record.dib_section != nullptr) {
        DeleteObject(record.dib_section);
        record.dib_section = nullptr;
        if (registry.dib_count > 0) {
            --registry.dib_count;
        }
        // Subtracts at most what is there, so the unsigned total cannot wrap: 100 bytes counted
        // and 300 released leaves 0.
        registry.dib_total_bytes -= std::min(registry.dib_total_bytes, record.dib_bytes);
    }
    if (record.memory_dc != nullptr) {
        DeleteDC(record.memory_dc);
        record.memory_dc = nullptr;
    }
    record.presented = 0;
    record.dib_bits = nullptr;
    record.dib_width = 0;
    record.dib_height = 0;
    record.dib_bytes = 0;
}

// The font lists belong to this context, so it is made current for their deletion. Afterwards the
// thread has no current context, even if another window's was current before.
void release_gl_resources(window_record& record) {
    if (record.gl_context == nullptr) {
        return;
    }
    wglMakeCurrent(record.device_context, record.gl_context);
    delete_canvas_fonts(record);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(record.gl_context);
    record.gl_context = nullptr;
}

}  // namespace

void update_dpi(window_record& record) {
    if (record.window == nullptr) {
        return;
    }
    if (const UINT dpi = GetDpiForWindow(record.window); dpi != 0) {
        // Percent of 96 DPI, with 48 added to round to nearest: 144 gives 14448 / 96 = 150, and
        // 110 gives 11048 / 96 = 115.
        record.dpi_scale = static_cast<std::int32_t>((std::uint64_t{dpi} * 100 + 48) / 96);
    }
    const HMONITOR monitor = MonitorFromWindow(record.window, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr) {
        record.monitor_number = 0;
        return;
    }
    // Monitors are numbered from 1 in the order in which windows are first seen on them; 0 means
    // none was found. Entries are only appended here, so a known handle keeps its number.
    auto& monitors = window_registry().monitors;
    auto found = std::find(monitors.begin(), monitors.end(), monitor);
    if (found == monitors.end()) {
        monitors.push_back(monitor);
        found = monitors.end() - 1;
    }
    record.monitor_number = static_cast<std::int32_t>(found - monitors.begin()) + 1;
}

void apply_caption_colors(HWND window) {
    const unique_module dwm(LoadLibraryW(L"dwmapi.dll"));
    const auto set_attribute = load_entry_point<dwm_set_window_attribute_fn>(dwm.get(), "DwmSetWindowAttribute");
    if (set_attribute == nullptr) {
        return;
    }
    for (const caption_attribute& entry : caption_attributes) {
        // Results are ignored: an attribute that the system does not know is refused without
        // stopping the rest.
        set_attribute(window, entry.attribute, &entry.value, sizeof(entry.value));
    }
}

// The order matters: the pointer lock goes while the window still exists, the OpenGL context
// before the device context it is bound to, and that before the window. Handles are cleared as
// they go, so a second call finds nothing left to release.
void close_window(window_record& record) {
    if (record.window != nullptr && is_lock_window(record.window)) {
        release_pointer_lock();
    }
    record.first_presses.fill(0);
    record.close_requested = 0;
    record.open = 0;
    record.visible = 0;
    record.focused = 0;
    record.minimized = 0;
    stamp_event(record, 0);
    release_layered_buffers(record);
    release_gl_resources(record);
    if (record.device_context != nullptr) {
        ReleaseDC(record.window, record.device_context);
        record.device_context = nullptr;
    }
    if (record.window != nullptr) {
        // WM_DESTROY clears the record's window handle.
        const HWND window = record.window;
        DestroyWindow(window);
        record.window = nullptr;
    }
    // Zeroed last, because DestroyWindow runs the window procedure, whose handlers write to the
    // same record.
    record.client_width = 0;
    record.client_height = 0;
}

}  // namespace orvo
