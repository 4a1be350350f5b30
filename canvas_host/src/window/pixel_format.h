// Choice of the canvas pixel format: the strict sRGB format through the WGL
// ARB extension, checked attribute by attribute, and the legacy descriptor.
#pragma once

#include <windows.h>

namespace orvo {

// Double-buffered RGBA with 8 alpha, 24 depth and 8 stencil bits.
PIXELFORMATDESCRIPTOR legacy_pixel_format_descriptor(BYTE color_bits = 32);

// True when `format` on `dc` is a double-buffered, window-drawable RGBA OpenGL
// format with at least 8 bits per channel, 24 depth, 8 stencil bits and sRGB
// capability.
bool check_srgb_pixel_format(HDC dc, int format);

// The strict sRGB format for `window_dc`, or 0 when the driver offers none.
// Uses a hidden probe window to reach the extension; restores the calling
// thread's current context before returning.
int choose_srgb_pixel_format(HDC window_dc);

}  // namespace orvo
