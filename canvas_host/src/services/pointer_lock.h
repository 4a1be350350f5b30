// The pointer lock: a window that confines the cursor to its client area,
// hides it and collects raw mouse motion. Its state lives in the registry;
// the window procedure lifts and restores the lock as focus and size change.
#pragma once

#include <windows.h>

#include <cstdint>

namespace orvo {

bool is_lock_window(HWND window);
// For the lock window only: lock inactive, raw motion cleared, cursor freed
// and shown as the arrow.
void unclip_cursor(HWND window);
// Confines the cursor to the window's non-empty client area.
bool clip_cursor_to_client(HWND window);
// Activates the requested lock when its window is in the foreground and the
// cursor could be confined; otherwise leaves it inactive.
void apply_pointer_lock();
// Hides the cursor over the active lock window's client area, else shows the
// arrow there while the cursor is meant to be visible.
void update_lock_cursor();
// Ends the lock entirely and forgets its window.
void release_pointer_lock();

// Adds relative motion to the registry's raw motion, each half saturating at
// the int32 range.
void add_raw_motion(std::int32_t dx, std::int32_t dy);
// The x and y halves of a packed raw motion value.
std::int32_t raw_motion_x(std::int64_t packed);
std::int32_t raw_motion_y(std::int64_t packed);
// WM_INPUT: collects relative mouse motion while the lock is active.
void handle_raw_input(LPARAM lParam);

}  // namespace orvo
