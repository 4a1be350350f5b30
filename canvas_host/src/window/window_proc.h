// The window procedure of both canvas window classes.
#pragma once

#include <windows.h>

namespace orvo {

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace orvo
