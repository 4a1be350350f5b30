// The window procedure of both canvas window classes and the custom frame it
// implements: hit testing, caption buttons that act on release, and the
// interactive resize with its minimum size.
#pragma once

#include <windows.h>

#include <cstdint>

#include "window/window_registry.h"

namespace orvo {

inline constexpr int minimum_window_width = 320;
inline constexpr int minimum_window_height = 240;

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The hit code of a client point: resize borders 8 px wide, the caption
// buttons in the top-right corner, the caption in the top 54 rows.
std::uint32_t frame_hit_test(const window_record& record, std::int32_t x, std::int32_t y);
// Shows the resize cursor matching a border hit code (the arrow otherwise)
// and returns it.
HCURSOR resize_cursor(std::uint32_t hit_code);

// Mouse handling of the custom frame; each returns true with the message's
// result when it handled the message, false for default processing.
bool custom_frame_button_down(window_record& record, HWND window, LPARAM lParam);
bool custom_frame_button_up(window_record& record, HWND window, LPARAM lParam);
// WM_SETCURSOR over the client area; false for default processing.
bool custom_frame_set_cursor(window_record& record, HWND window);
// Follows the cursor while a border drag is in progress.
void continue_interactive_resize(window_record& record, HWND window);

}  // namespace orvo
