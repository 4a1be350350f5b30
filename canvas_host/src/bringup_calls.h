// The two system calls of window bring-up that tests replace to reach the
// fallback and failure paths a working driver never takes. The program uses
// the real calls; a test swaps one and restores the defaults afterwards.
#pragma once

#include <windows.h>

namespace orvo {

struct bringup_calls {
    // Looks up WGL extension entry points ("wglChoosePixelFormatARB", ...).
    PROC(WINAPI* get_proc_address)(LPCSTR name) = wglGetProcAddress;
    // Sets the pixel format of the new canvas window (not of the probe window).
    BOOL(WINAPI* set_window_pixel_format)(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) =
        SetPixelFormat;
};

// The calls in use, initialised to the real ones on first use.
bringup_calls& active_bringup_calls();

}  // namespace orvo
