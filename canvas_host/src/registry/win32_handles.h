// Owning wrappers for the native handles the host holds only for the length
// of a call or until a record takes them over (bring-up temporaries, loaded
// libraries, clipboard memory, the layered present's DIB), and
// the typed lookup of entry points in libraries loaded by name.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvo {

struct window_deleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct window_dc_deleter {
    HWND window = nullptr;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};
// A context is never deleted while current: when it is, none is made
// current first; a different context current on this thread stays current.
struct gl_context_deleter {
    void operator()(HGLRC context) const {
        if (wglGetCurrentContext() == context) {
            wglMakeCurrent(nullptr, nullptr);
        }
        wglDeleteContext(context);
    }
};
struct memory_dc_deleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct gdi_object_deleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct module_deleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
struct global_memory_deleter {
    void operator()(void* memory) const { GlobalFree(memory); }
};

using unique_window = std::unique_ptr<std::remove_pointer_t<HWND>, window_deleter>;
using unique_window_dc = std::unique_ptr<std::remove_pointer_t<HDC>, window_dc_deleter>;
using unique_gl_context = std::unique_ptr<std::remove_pointer_t<HGLRC>, gl_context_deleter>;
using unique_memory_dc = std::unique_ptr<std::remove_pointer_t<HDC>, memory_dc_deleter>;
using unique_gdi_object = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, gdi_object_deleter>;
using unique_module = std::unique_ptr<std::remove_pointer_t<HMODULE>, module_deleter>;
using unique_global_memory = std::unique_ptr<void, global_memory_deleter>;

// An entry point as the function type it really has, or null. The detour
// through a plain function pointer keeps the cast well defined for the
// compiler's function-type checks.
template <typename Function>
Function entry_point_as(FARPROC entry) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(entry));
}

template <typename Function>
Function load_entry_point(HMODULE module, const char* name) {
    return module == nullptr ? nullptr : entry_point_as<Function>(GetProcAddress(module, name));
}

}  // namespace orvo
