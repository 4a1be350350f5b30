// Bring-up helpers and the teardown of one window, shared by the public
// window primitives and the window procedure.
#pragma once

#include <windows.h>

#include "window/window_registry.h"

namespace orvo {

inline constexpr wchar_t opaque_window_class[] = L"orvo_window_input_canvas_window";
inline constexpr wchar_t translucent_window_class[] = L"orvo_window_input_canvas_translucent_window";

// Registers both canvas window classes once per process, after making the
// process per-monitor DPI aware.
void register_window_classes();
// Refreshes the record's DPI scale and monitor number from its window.
void update_dpi(window_record& record);
// Sets the dark caption and its colours through "dwmapi.dll" when present.
void apply_caption_colors(HWND window);
// Releases everything the record holds and destroys its window; the record
// itself stays in the registry.
void close_window(window_record& record);

}  // namespace orvo
