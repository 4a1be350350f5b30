// Registration of the two canvas window classes with their window procedure.
#include "window/window_classes.h"

#include <windows.h>

#include <atomic>

#include "window/window_proc.h"

namespace orvo {

void register_window_classes() {
    static std::atomic<bool> registered{false};
    // exchange returns the earlier value, so of several callers just one goes on to register.
    if (registered.exchange(true)) {
        return;
    }
    // The awareness has to be set before the process creates its first window.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    const HINSTANCE module = GetModuleHandleW(nullptr);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);

    WNDCLASSEXW opaque{};
    opaque.cbSize = sizeof(opaque);
    // Each opaque window keeps one private device context for its whole life, and with it the
    // pixel format and OpenGL state. Layered windows may not use this style, and the translucent
    // class leaves it out.
    opaque.style = CS_OWNDC;
    opaque.lpfnWndProc = window_proc;
    opaque.hInstance = module;
    opaque.hCursor = arrow;
    opaque.hbrBackground = CreateSolidBrush(RGB(10, 11, 13));  // owned by the class for the process's life
    opaque.lpszClassName = opaque_window_class;
    RegisterClassExW(&opaque);

    WNDCLASSEXW translucent{};
    translucent.cbSize = sizeof(translucent);
    translucent.style = 0;
    translucent.lpfnWndProc = window_proc;
    translucent.hInstance = module;
    translucent.hCursor = arrow;
    translucent.lpszClassName = translucent_window_class;
    RegisterClassExW(&translucent);
}

}  // namespace orvo
