// The two canvas window classes, opaque and translucent, both served by the
// window procedure.
#pragma once

namespace orvo {

inline constexpr wchar_t opaque_window_class[] = L"orvo_window_input_canvas_window";
inline constexpr wchar_t translucent_window_class[] = L"orvo_window_input_canvas_translucent_window";

// Registers both canvas window classes once per process, after making the
// process per-monitor DPI aware.
void register_window_classes();

}  // namespace orvo
