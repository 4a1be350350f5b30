// OpenWindow, IsWindowOpen and CloseAllWindows: bring-up of the canvas window
// with its OpenGL context, and the ordered teardown of every window.
#include <GL/gl.h>
#include <GL/glext.h>
#include <shellapi.h>
#include <wtsapi32.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/win32_handles.h"
#include "registry/window_registry.h"
#include "window/bringup_calls.h"
#include "window/canvas_fonts.h"
#include "window/pixel_format.h"
#include "window/timer_resolution.h"
#include "window/window_classes.h"
#include "window/window_lifecycle.h"

namespace orvo {

namespace {

constexpr std::int32_t max_windows = 16;
constexpr LONG canvas_width = 1000;
constexpr LONG canvas_height = 700;

// The window as far as it is built. Until the record takes them over, a
// failure releases the context, the device context and the window, in that
// order, and then gives back the timer resolution that the bring-up asked for.
struct window_under_construction {
    fine_timer_request timer;
    unique_window window;
    unique_window_dc dc;
    unique_gl_context context;
};

// Invalid UTF-8 gives an empty title.
std::wstring title_from_utf8(const std::string& title) {
    if (title.empty() || title.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int bytes = static_cast<int>(title.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, title.data(), bytes, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, title.data(), bytes, wide.data(), units) != units) {
        return {};
    }
    return wide;
}

// Turns on GL_FRAMEBUFFER_SRGB and keeps it only when the context accepts it
// and really gives sRGB textures; the answer is whether sRGB output is on.
bool enable_srgb_output() {
    glEnable(GL_FRAMEBUFFER_SRGB);
    if (glIsEnabled(GL_FRAMEBUFFER_SRGB) != GL_TRUE) {
        return false;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLint internal_format = 0;
    if (texture != 0) {
        const GLubyte grey[4] = {128, 128, 128, 255};
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal_format);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
    }
    const bool active = texture != 0 && internal_format == GL_SRGB8_ALPHA8;
    if (!active) {
        glDisable(GL_FRAMEBUFFER_SRGB);
    }
    return active;
}

// Reactivates the current window when it is open; true when it did.
bool reactivate_current_window() {
    auto& registry = window_registry();
    window_record* current = find_window(registry.current_id);
    if (current == nullptr || !current->open) {
        return false;
    }
    registry.active_id = registry.current_id;
    wglMakeCurrent(current->device_context, current->gl_context);
    return true;
}

HWND parent_window() {
    const window_record* parent = find_window(0);
    return parent != nullptr && parent->open ? parent->window : nullptr;
}

void create_native_window(window_under_construction& built, const std::string& title) {
    RECT outer{0, 0, canvas_width, canvas_height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW);
    const std::wstring wide_title = title_from_utf8(title);
    const bringup_calls& calls = active_bringup_calls();
    built.window.reset(calls.create_window(WS_EX_APPWINDOW, opaque_window_class, wide_title.c_str(),
                                           WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                           outer.bottom - outer.top, parent_window(), nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
    check_or_throw(built.window != nullptr, "failed to create window/canvas window");
    DragAcceptFiles(built.window.get(), TRUE);
    built.dc = unique_window_dc(calls.get_window_dc(built.window.get()), window_dc_deleter{built.window.get()});
    check_or_throw(built.dc != nullptr, "failed to acquire window/canvas device context");
}

// Sets the strict sRGB format when the driver offers one, else the legacy
// one; returns the sRGB format number, 0 for the legacy path.
int configure_pixel_format(HDC dc) {
    constexpr const char* configure_failure = "failed to configure window/canvas OpenGL pixel format";
    const bringup_calls& calls = active_bringup_calls();
    PIXELFORMATDESCRIPTOR descriptor = legacy_pixel_format_descriptor();
    const int srgb_format = choose_srgb_pixel_format(dc);
    int format = srgb_format;
    if (srgb_format != 0) {
        check_or_throw(calls.describe_pixel_format(dc, srgb_format, sizeof(descriptor), &descriptor) != 0,
                       "failed to describe strict sRGB window/canvas pixel format");
    } else {
        format = calls.choose_pixel_format(dc, &descriptor);
        check_or_throw(format != 0, configure_failure);
    }
    check_or_throw(calls.set_window_pixel_format(dc, format, &descriptor) == TRUE, configure_failure);
    return srgb_format;
}

void activate_gl_context(window_under_construction& built) {
    const bringup_calls& calls = active_bringup_calls();
    built.context.reset(calls.create_gl_context(built.dc.get()));
    const bool current =
        built.context != nullptr && calls.make_gl_context_current(built.dc.get(), built.context.get()) == TRUE;
    if (!current) {
        built.context.reset();
    }
    check_or_throw(current, "failed to activate window/canvas OpenGL context");
}

}  // namespace

void OpenWindow(const std::string& title) {
    if (reactivate_current_window()) {
        return;
    }
    auto& registry = window_registry();
    if (registry.next_id > max_windows) {
        return;
    }
    register_window_classes();

    window_under_construction built;
    create_native_window(built, title);
    const int srgb_format = configure_pixel_format(built.dc.get());
    activate_gl_context(built);

    const HDC dc = built.dc.get();
    const bool srgb_framebuffer =
        srgb_format != 0 && GetPixelFormat(dc) == srgb_format && check_srgb_pixel_format(dc, srgb_format);
    // Linear output only makes sense on a framebuffer that encodes it again.
    const bool srgb_output = srgb_framebuffer && enable_srgb_output();

    const HWND window = built.window.get();
    RegisterTouchWindow(window, 0);
    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    apply_caption_colors(window);

    std::unique_ptr<window_record> record = make_window_record();
    record->window = window;
    record->device_context = dc;
    record->gl_context = built.context.get();
    record->srgb_framebuffer = srgb_framebuffer ? 1 : 0;
    record->srgb_output_active = srgb_output ? 1 : 0;
    record->translucent = 0;
    record->blend_func_separate = nullptr;
    build_canvas_fonts(*record);
    record->client_width = canvas_width;
    record->client_height = canvas_height;
    record->open = 1;
    record->visible = 1;
    record->parent_id = 0;
    record->caption_buttons = 1;
    record->custom_frame = 1;
    update_dpi(*record);

    const std::int32_t id = registry.next_id;
    record->id = id;
    window_record& stored = *record;
    registry.windows[id] = std::move(record);
    // The registry now owns the handles.
    static_cast<void>(built.context.release());
    static_cast<void>(built.dc.release());
    static_cast<void>(built.window.release());
    built.timer.keep();
    registry.next_id = id + 1;
    registry.current_id = id;
    registry.active_id = id;
    stamp_event(stored, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    pump_messages();
}

bool IsWindowOpen() {
    pump_messages();
    const window_record* record = find_window(window_registry().current_id);
    return record != nullptr && record->open && record->window != nullptr;
}

void CloseAllWindows() {
    auto& registry = window_registry();
    std::vector<std::int32_t> ids;
    ids.reserve(registry.windows.size());
    for (const auto& entry : registry.windows) {
        ids.push_back(entry.first);
    }
    std::sort(ids.begin(), ids.end());

    for (const std::int32_t id : ids) {
        std::vector<std::int32_t> children;
        for (const auto& entry : registry.windows) {
            if (entry.second->parent_id == id && entry.second->window != nullptr) {
                children.push_back(entry.first);
            }
        }
        std::sort(children.begin(), children.end());
        for (const std::int32_t child : children) {
            close_window(*find_window(child));
        }
        if (window_record* record = find_window(id); record != nullptr) {
            close_window(*record);
        }

        if (registry.active_id == id) {
            registry.active_id = registry.current_id;
        }
        window_record* taken = find_window(registry.active_id);
        if (taken == nullptr || !taken->open) {
            registry.active_id = registry.current_id;
            taken = find_window(registry.active_id);
            if (taken != nullptr && !taken->open) {
                taken = nullptr;
            }
        }
        if (taken != nullptr && taken->device_context != nullptr && taken->gl_context != nullptr) {
            wglMakeCurrent(taken->device_context, taken->gl_context);
        } else {
            registry.active_id = 0;
            wglMakeCurrent(nullptr, nullptr);
        }
        pump_messages();
    }
    registry.current_id = 0;
    registry.active_id = 0;
    give_back_fine_timer();
}

}  // namespace orvo
