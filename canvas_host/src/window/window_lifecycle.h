// Bring-up helpers and the teardown of one window, shared by the public
// window primitives and the window procedure.
#pragma once

#include <windows.h>

#include "registry/window_registry.h"

namespace orvo {

// Refreshes the record's DPI scale and monitor number from its window.
void update_dpi(window_record& record);
// Sets the dark caption and its colours through "dwmapi.dll" when present.
void apply_caption_colors(HWND window);
// Releases everything the record holds and destroys its window; the record
// itself stays in the registry.
void close_window(window_record& record);

}  // namespace orvo
