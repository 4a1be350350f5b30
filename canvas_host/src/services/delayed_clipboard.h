// Delayed clipboard text: a window that owns the clipboard renders its
// pending CF_UNICODETEXT only when someone asks for it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "registry/win32_handles.h"

namespace orvo {

enum delayed_clipboard_outcome : std::int32_t {
    clipboard_state_rendered = 2,
    clipboard_state_destroyed = 3,
    clipboard_state_window_gone = 4,
};

struct delayed_clipboard_state {
    std::uint64_t event_counter = 0;
    std::uint8_t armed = 0;
    std::int32_t state = 0;
    std::uint64_t rendered = 0;
    std::uint64_t destroyed = 0;
    std::uint64_t window_gone = 0;
    std::uint64_t value = 0;  // cleared when the offer finishes
    HWND owner = nullptr;
    unique_global_memory pending;  // CF_UNICODETEXT, handed to the clipboard when rendered
};

// The process-wide state, created on first use.
delayed_clipboard_state& delayed_clipboard();

void clipboard_render_format(HWND window, UINT format);
void clipboard_render_all_formats(HWND window);
void clipboard_destroyed_notice(HWND window);
// WM_DESTROY of `window`: renders a still-owned offer and finishes it.
void clipboard_window_destroyed(HWND window);

}  // namespace orvo
