// The strict sRGB pixel format through WGL_ARB_pixel_format, reached from a
// hidden probe window, and the attribute check that every such format passes.
#include "window/pixel_format.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include <array>
#include <cstdint>

#include "registry/win32_handles.h"
#include "window/bringup_calls.h"
#include "window/window_classes.h"

namespace orvo {

namespace {

// Some drivers answer a failed lookup with a small integer instead of null.
bool entry_point_missing(PROC entry) {
    // Read as a signed integer, so that the all-ones pointer compares equal to -1 along with the
    // small values.
    const auto value = reinterpret_cast<std::intptr_t>(entry);
    return value == 0 || value == 1 || value == 2 || value == 3 || value == -1;
}

// WGL looks extension functions up in the current context, so a context has to be current on the
// calling thread. Failed lookups of every kind come out as nullptr, and callers need just that one
// test.
template <typename Function>
Function wgl_extension(const char* name) {
    const PROC entry = active_bringup_calls().get_proc_address(name);
    return entry_point_missing(entry) ? nullptr : entry_point_as<Function>(entry);
}

// The attributes of the strict format, in the order they are asked for and
// queried back.
constexpr std::array<int, 12> srgb_attribute_names{
    WGL_DRAW_TO_WINDOW_ARB, WGL_SUPPORT_OPENGL_ARB, WGL_DOUBLE_BUFFER_ARB, WGL_PIXEL_TYPE_ARB,
    WGL_COLOR_BITS_ARB,     WGL_RED_BITS_ARB,       WGL_GREEN_BITS_ARB,    WGL_BLUE_BITS_ARB,
    WGL_ALPHA_BITS_ARB,     WGL_DEPTH_BITS_ARB,     WGL_STENCIL_BITS_ARB,  WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB,
};

// Name and value pairs closed by a single 0: the 12 names above with their values make 24 entries,
// and the terminator makes 25. A new attribute needs a pair here, a name in srgb_attribute_names
// and a term in check_srgb_pixel_format.
constexpr std::array<int, 25> srgb_attribute_list{
    WGL_DRAW_TO_WINDOW_ARB,
    1,
    WGL_SUPPORT_OPENGL_ARB,
    1,
    WGL_DOUBLE_BUFFER_ARB,
    1,
    WGL_PIXEL_TYPE_ARB,
    WGL_TYPE_RGBA_ARB,
    WGL_COLOR_BITS_ARB,
    24,
    WGL_RED_BITS_ARB,
    8,
    WGL_GREEN_BITS_ARB,
    8,
    WGL_BLUE_BITS_ARB,
    8,
    WGL_ALPHA_BITS_ARB,
    8,
    WGL_DEPTH_BITS_ARB,
    24,
    WGL_STENCIL_BITS_ARB,
    8,
    WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB,
    1,
    0,
};

// The probe window with a current legacy context, through which the
// extension's entry points can be looked up. Members release in reverse
// order: context, device context, window.
struct probe_context {
    unique_window window;
    unique_window_dc dc;
    unique_gl_context context;
};

// The window class must be registered beforehand, or CreateWindowExW fails. A false return can
// leave the probe partly filled; its members then release whatever was opened. On success the
// probe's context stays current, which the lookups in query_srgb_format depend on.
bool open_probe_context(probe_context& probe) {
    probe.window.reset(CreateWindowExW(0, opaque_window_class, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
    if (!probe.window) {
        return false;
    }
    probe.dc = unique_window_dc(GetDC(probe.window.get()), window_dc_deleter{probe.window.get()});
    if (!probe.dc) {
        return false;
    }
    const PIXELFORMATDESCRIPTOR descriptor = legacy_pixel_format_descriptor(24);
    const int format = ChoosePixelFormat(probe.dc.get(), &descriptor);
    // Windows lets a window's pixel format be set only once. Setting it on the probe leaves the
    // canvas window still free to take the sRGB format.
    if (format == 0 || !SetPixelFormat(probe.dc.get(), format, &descriptor)) {
        return false;
    }
    probe.context.reset(wglCreateContext(probe.dc.get()));
    return probe.context && wglMakeCurrent(probe.dc.get(), probe.context.get());
}

// Runs while the probe's context is current, yet asks about the canvas window's own device
// context. The chosen format is read back before it is accepted, and any failure gives 0, which is
// not a valid format index.
int query_srgb_format(HDC window_dc) {
    const auto choose = wgl_extension<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    if (choose == nullptr) {
        return 0;
    }
    int format = 0;
    UINT count = 0;
    // The call can succeed without finding a match, so the count is tested as well as the return
    // value.
    if (choose(window_dc, srgb_attribute_list.data(), nullptr, 1, &format, &count) != TRUE || count < 1 ||
        format <= 0) {
        return 0;
    }
    return check_srgb_pixel_format(window_dc, format) ? format : 0;
}

}  // namespace

PIXELFORMATDESCRIPTOR legacy_pixel_format_descriptor(BYTE color_bits) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = color_bits;
    descriptor.cAlphaBits = 8;
    descriptor.cDepthBits = 24;
    descriptor.cStencilBits = 8;
    return descriptor;
}

// Needs a current context for the lookup of its query function; when the lookup fails, the format
// counts as unsuitable.
bool check_srgb_pixel_format(HDC dc, int format) {
    if (dc == nullptr || format <= 0) {
        return false;
    }
    const auto query = wgl_extension<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB");
    if (query == nullptr) {
        return false;
    }
    // Filled in the order of srgb_attribute_names. The structured binding below names the values
    // by position, so both must change together.
    std::array<int, srgb_attribute_names.size()> values{};
    if (query(dc, format, 0, static_cast<UINT>(srgb_attribute_names.size()), srgb_attribute_names.data(),
              values.data()) != TRUE) {
        return false;
    }
    const auto [draw_to_window, support_opengl, double_buffer, pixel_type, color_bits, red_bits, green_bits, blue_bits,
                alpha_bits, depth_bits, stencil_bits, srgb_capable] = values;
    // Sizes are minimums, flags need only be nonzero: 32 colour bits with 24 depth bits pass, 16
    // depth bits fail.
    return draw_to_window != 0 && support_opengl != 0 && double_buffer != 0 && pixel_type == WGL_TYPE_RGBA_ARB &&
           color_bits >= 24 && red_bits >= 8 && green_bits >= 8 && blue_bits >= 8 && alpha_bits >= 8 &&
           depth_bits >= 24 && stencil_bits >= 8 && srgb_capable != 0;
}

int choose_srgb_pixel_format(HDC window_dc) {
    const HDC previous_dc = wglGetCurrentDC();
    const HGLRC previous_context = wglGetCurrentContext();

    int format = 0;
    {
        // The inner block destroys the probe before the caller's context is made current again
        // below.
        probe_context probe;
        if (open_probe_context(probe)) {
            format = query_srgb_format(window_dc);
        }
    }

    // With both handles present the old context is restored, and a failure there discards even a
    // format that was found. With neither there is nothing to restore. Just one of them cannot be
    // restored, so the answer is 0 as well.
    if (previous_dc != nullptr && previous_context != nullptr) {
        if (!wglMakeCurrent(previous_dc, previous_context)) {
            format = 0;
        }
    } else if (previous_dc != nullptr || previous_context != nullptr) {
        format = 0;
    }
    return format;
}

}  // namespace orvo
