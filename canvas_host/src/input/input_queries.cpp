// The input queries of the game: counted key presses, mouse buttons and the
// cursor position in client pixels.
#include <windows.h>

#include "core/input_names.h"
#include "core/key_presses.h"
#include "core/virtual_keys.h"
#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"

namespace orvo {
namespace {

// The names stand for the system's own codes.
static_assert(virtual_key::left_button == VK_LBUTTON && virtual_key::right_button == VK_RBUTTON &&
              virtual_key::middle_button == VK_MBUTTON);
static_assert(virtual_key::tab == VK_TAB && virtual_key::enter == VK_RETURN && virtual_key::shift == VK_SHIFT &&
              virtual_key::escape == VK_ESCAPE && virtual_key::space == VK_SPACE);
static_assert(virtual_key::page_up == VK_PRIOR && virtual_key::page_down == VK_NEXT && virtual_key::end == VK_END &&
              virtual_key::home == VK_HOME);
static_assert(virtual_key::left == VK_LEFT && virtual_key::up == VK_UP && virtual_key::right == VK_RIGHT &&
              virtual_key::down == VK_DOWN);
static_assert(virtual_key::f1 == VK_F1 && virtual_key::f1 + 11 == VK_F12);

// Whether the foreground window is the window of an open record.
bool foreground_is_registry_window() {
    HWND foreground = GetForegroundWindow();
    if (foreground == nullptr) {
        return false;
    }
    for (const auto& [id, record] : window_registry().windows) {
        if (record != nullptr && record->open != 0 && record->window == foreground) {
            return true;
        }
    }
    return false;
}

// The cursor in the current window's client coordinates; -1 for both while
// no open record is in the foreground or the position cannot be read.
POINT client_cursor(const window_record& record) {
    constexpr POINT unknown{-1, -1};
    if (!foreground_is_registry_window()) {
        return unknown;
    }
    POINT cursor{};
    if (GetCursorPos(&cursor) == FALSE || ScreenToClient(record.window, &cursor) == FALSE) {
        return unknown;
    }
    return cursor;
}

}  // namespace

bool KeyPressed(const std::string& key) {
    pump_messages();
    window_record* record = current_window();
    const int code = key_code_for_name(key);
    if (record == nullptr || record->open == 0 || record->focused == 0 || record->window == nullptr ||
        GetForegroundWindow() != record->window) {
        return false;
    }
    return take_first_press(record->first_presses, code);
}

bool MouseDown(const std::string& button) {
    if (!foreground_is_registry_window()) {
        return false;
    }
    const int virtual_key = mouse_button_for_name(button);
    return virtual_key != 0 && (GetAsyncKeyState(virtual_key) & 0x8000) != 0;
}

std::int64_t MouseX() { return client_cursor(require_open_window("MouseX")).x; }

std::int64_t MouseY() { return client_cursor(require_open_window("MouseY")).y; }

}  // namespace orvo
