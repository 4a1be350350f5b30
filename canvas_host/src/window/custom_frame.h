// The custom frame that the window procedure implements inside the client
// area: hit testing, caption buttons that act on release, and the interactive
// resize with its minimum size.
#pragma once

#include <windows.h>

#include <cstdint>

#include "registry/window_registry.h"

namespace orvo {

// The hit code of a client point of the record's window (see frame_hit_test
// in core/frame_geometry.h).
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
