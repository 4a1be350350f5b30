// Recording of key, pointer, touch, pen, text, composition and drop input into
// the window record. The window procedure calls these while it dispatches.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "registry/window_registry.h"

namespace orvo {

void key_event(window_record& record, WPARAM virtual_key, LPARAM lParam, bool down);

// `kind` is an input_event_kind; `pressure` may be pressure_by_kind.
void pointer_event(window_record& record, std::int32_t kind, std::int64_t id, std::int64_t source, WPARAM wParam,
                   LPARAM lParam, std::int64_t pressure, bool pointer_message);

// WM_TOUCH; closes the touch input handle.
LRESULT handle_touch(window_record& record, HWND window, WPARAM wParam, LPARAM lParam);
// WM_POINTERDOWN, WM_POINTERUP, WM_POINTERUPDATE.
LRESULT handle_pointer_message(window_record& record, UINT message, WPARAM wParam, LPARAM lParam);

void text_input_utf16(window_record& record, std::uint32_t unit);
// `code_point` is a whole WM_UNICHAR wParam or a joined UTF-16 character.
void text_input_append(window_record& record, std::uint64_t code_point);

void composition_start(window_record& record);
void composition_end(window_record& record);
// WM_IME_COMPOSITION; false when the message carries neither a result nor a
// composition string, so the caller gives it default processing.
bool composition_update(window_record& record, HWND window, LPARAM lParam);

void place_ime_windows(window_record& record);

// WM_DROPFILES; finishes the drop.
void handle_drop(window_record& record, HDROP drop);

}  // namespace orvo
