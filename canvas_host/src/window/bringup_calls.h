// The system calls of window bring-up that tests replace to reach the
// fallback and failure paths a working driver never takes, and to see the
// timer resolution that a bring-up asks for and the teardown gives back. The
// program uses the real calls; a test swaps one and restores the defaults
// afterwards. Except for the extension lookup, each is used only for the
// canvas window itself, never for the hidden probe window of the sRGB format
// choice.
#pragma once

#include <windows.h>
#include <mmsystem.h>

namespace orvo {

struct bringup_calls {
    // Looks up WGL extension entry points ("wglChoosePixelFormatARB", ...).
    PROC(WINAPI* get_proc_address)(LPCSTR name) = wglGetProcAddress;
    HWND(WINAPI* create_window)
    (DWORD ex_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
     HMENU menu, HINSTANCE module, LPVOID parameter) = CreateWindowExW;
    HDC(WINAPI* get_window_dc)(HWND window) = GetDC;
    int(WINAPI* describe_pixel_format)(HDC dc, int format, UINT bytes,
                                       LPPIXELFORMATDESCRIPTOR descriptor) = DescribePixelFormat;
    int(WINAPI* choose_pixel_format)(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) = ChoosePixelFormat;
    BOOL(WINAPI* set_window_pixel_format)(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) = SetPixelFormat;
    HGLRC(WINAPI* create_gl_context)(HDC dc) = wglCreateContext;
    BOOL(WINAPI* make_gl_context_current)(HDC dc, HGLRC context) = wglMakeCurrent;
    MMRESULT(WINAPI* time_begin_period)(UINT milliseconds) = timeBeginPeriod;
    MMRESULT(WINAPI* time_end_period)(UINT milliseconds) = timeEndPeriod;
};

// The calls in use, initialised to the real ones on first use.
bringup_calls& active_bringup_calls();

}  // namespace orvo
