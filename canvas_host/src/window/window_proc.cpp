// The window procedure of both canvas classes: turns window messages into
// window record state and routes input to its recorders. It never throws.
#include "window/window_proc.h"

#include <windowsx.h>
#include <wtsapi32.h>

#include "core/pointer_samples.h"
#include "input/input_recording.h"
#include "registry/window_registry.h"
#include "render/presentation.h"
#include "services/delayed_clipboard.h"
#include "services/pointer_lock.h"
#include "services/session_events.h"
#include "services/uia_bridge.h"
#include "window/custom_frame.h"
#include "window/window_lifecycle.h"

namespace orvo {

namespace {

// The mouse is reported as one pointer with a fixed id.
constexpr std::int64_t mouse_pointer_id = 1;

void mouse_event(window_record& record, input_event_kind kind, WPARAM wParam, LPARAM lParam) {
    // Mouse messages carry no pressure: the recorder picks one by kind.
    pointer_event(record, static_cast<std::int32_t>(kind), mouse_pointer_id, source_mouse, wParam, lParam,
                  pressure_by_kind, false);
}

// Used when focus is lost or the window closes, since key releases after that may go to another
// window.
void clear_first_presses(window_record& record) { record.first_presses.fill(0); }

// Reached through close_window as well as any other destruction, with or without a record; the
// services are then told id 0 or just the handle. The pointer lock is given up first, while the
// handle still identifies its window. No quit message is posted, so the thread's message loop goes
// on.
LRESULT on_destroy(HWND window, window_record* record) {
    if (is_lock_window(window)) {
        release_pointer_lock();
    }
    uia_window_destroyed(record != nullptr ? record->id : 0);
    clipboard_window_destroyed(window);
    WTSUnRegisterSessionNotification(window);
    if (record != nullptr) {
        record->focused = 0;
        record->open = 0;
        record->visible = 0;
        record->window = nullptr;
        stamp_event(*record, 0);
    }
    return 0;
}

void on_move(window_record& record, HWND window, LPARAM lParam) {
    // The position is that of the client area's top left corner on the screen. The macros keep the
    // sign, which matters for monitors left of or above the primary one: a low word of 0xFF38 is
    // -200, not 65336.
    record.window_x = GET_X_LPARAM(lParam);
    record.window_y = GET_Y_LPARAM(lParam);
    // A move can carry the window onto another monitor with another DPI.
    update_dpi(record);
    stamp_event(record, 0);
    // The clip rectangle is fixed in screen coordinates, so it has to be set again after the
    // window moves.
    if (is_lock_window(window) && window_registry().lock_active != 0) {
        clip_cursor_to_client(window);
    }
}

void on_size(window_record& record, HWND window, WPARAM wParam, LPARAM lParam) {
    // Sizes count only for the window that the record currently holds.
    if (record.window != window) {
        return;
    }
    const std::int32_t width = LOWORD(lParam);
    const std::int32_t height = HIWORD(lParam);
    // A minimized window reports 0 by 0; the record then holds 1 by 1, so later size calculations
    // have no zero to divide by.
    record.client_width = width == 0 ? 1 : width;
    record.client_height = height == 0 ? 1 : height;
    record.minimized = wParam == SIZE_MINIMIZED ? 1 : 0;
    update_dpi(record);
    stamp_event(record, 0);
    repaint_after_resize(record);
    // Minimizing frees the cursor. A later size message takes the lock again if it is still
    // requested and the window has focus; on_set_focus makes the mirrored test, so whichever of
    // focus and restored size comes last applies the lock.
    if (is_lock_window(window)) {
        if (record.minimized != 0) {
            unclip_cursor(window);
        } else if (record.focused != 0 && window_registry().lock_requested != 0) {
            apply_pointer_lock();
        }
    }
}

void on_set_focus(window_record& record, HWND window) {
    record.focused = 1;
    stamp_event(record, 0);
    if (is_lock_window(window)) {
        // lock_requested is the wish for a lock, lock_active the lock in force. A minimized window
        // waits for on_size, and until then only the cursor is updated.
        if (window_registry().lock_requested != 0 && record.minimized == 0) {
            apply_pointer_lock();
        } else {
            update_lock_cursor();
        }
    }
}

void on_kill_focus(window_record& record, HWND window) {
    record.focused = 0;
    clear_first_presses(record);
    unclip_cursor(window);
    // A composition cut short by the focus change is dropped, not committed. The counter rises so
    // that a reader comparing it notices that the text is gone.
    if (record.composing != 0) {
        record.composing = 0;
        record.composition_text.clear();
        ++record.composition_change_counter;
    }
    stamp_event(record, 0);
}

// Closing only hides the window and records the request. As the message is not passed to
// DefWindowProcW, which would destroy the window, the handles stay valid until close_window
// releases them.
void on_close(window_record& record, HWND window) {
    clear_first_presses(record);
    unclip_cursor(window);
    record.close_requested = 1;
    record.open = 0;
    record.visible = 0;
    stamp_event(record, 0);
    ShowWindow(window, SW_HIDE);
}

// Right and bottom edges are exclusive: at a width of 800, x = 799 is inside and x = 800 is
// outside.
bool inside_client(const window_record& record, POINT point) {
    return point.x >= 0 && point.x < record.client_width && point.y >= 0 && point.y < record.client_height;
}

// The custom frame has its say inside the client area only; the standard
// frame around it (caption, buttons, borders) keeps the system's behaviour.
LRESULT on_hit_test(window_record* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The order of the tests counts: ScreenToClient converts the point in place, and inside_client
    // needs the converted one.
    if (record == nullptr || record->custom_frame == 0 || !ScreenToClient(window, &point) ||
        !inside_client(*record, point)) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Only the caption answer goes to the system, which then moves the window itself. Any other
    // frame code is reported as client area, so presses there arrive as ordinary button messages
    // and reach custom_frame_button_down.
    return frame_hit_test(*record, point.x, point.y) == HTCAPTION ? HTCAPTION : HTCLIENT;
}

// A system key is recorded like any other; F4 then goes on to the default
// procedure, so that Alt+F4 closes the window through WM_CLOSE.
LRESULT on_system_key_down(window_record& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    key_event(record, wParam, lParam, true);
    // Other system keys stop here; F10, for instance, does not put the window into menu mode.
    return wParam == VK_F4 ? DefWindowProcW(window, message, wParam, lParam) : 0;
}

// A hidden cursor takes precedence over the custom frame's resize shapes, and both apply to the
// client area alone. Returning 1 tells the system that the cursor is set; otherwise the default
// procedure would put the class arrow back.
LRESULT on_set_cursor(window_record* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool over_client = LOWORD(lParam) == HTCLIENT;
    const auto& registry = window_registry();
    if (is_lock_window(window) && over_client && (registry.lock_active != 0 || registry.cursor_visible == 0)) {
        SetCursor(nullptr);
        return 1;
    }
    if (record != nullptr && record->custom_frame != 0 && over_client && custom_frame_set_cursor(*record, window)) {
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The press is recorded before the custom frame sees it, so input readers get it even when the
// frame consumes it. on_button_up follows the same order.
LRESULT on_button_down(window_record& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mouse_event(record, pointer_down, wParam, lParam);
    if (record.custom_frame != 0 && custom_frame_button_down(record, window, lParam)) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT on_button_up(window_record& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mouse_event(record, pointer_up, wParam, lParam);
    if (record.custom_frame != 0 && custom_frame_button_up(record, window, lParam)) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT on_mouse_move(window_record& record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mouse_event(record, pointer_move, wParam, lParam);
    // During a custom resize the move is still recorded, but then drives the resize instead of the
    // default handling. The flag is dropped when the capture changes.
    if (record.resizing != 0) {
        continue_interactive_resize(record, window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Messages that need no record of the window, or release what the message
// hands over when there is none. Returns true with `result` set when handled.
bool handle_without_record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, window_record* record,
                           LRESULT& result) {
    const std::int32_t id = record != nullptr ? record->id : 0;
    result = 0;
    switch (message) {
        case WM_DESTROY: result = on_destroy(window, record); return true;
        // Claims the background as already erased, so the class brush is not painted over the
        // canvas on each redraw.
        case WM_ERASEBKGND: result = 1; return true;
        case WM_QUERYENDSESSION:
            record_session_event(window, session_query_end, wParam, lParam);
            // Agrees to the end of the session; 0 would object to it.
            result = 1;
            return true;
        case WM_ENDSESSION: record_session_event(window, session_end, wParam, lParam); return true;
        case WM_ACTIVATEAPP: record_session_event(window, session_activate_app, wParam, lParam); return true;
        case WM_POWERBROADCAST:
            record_session_event(window, session_power, wParam, lParam);
            result = 1;
            return true;
        case WM_WTSSESSION_CHANGE: record_session_event(window, session_change, wParam, lParam); return true;
        case WM_GETOBJECT: result = uia_get_object(window, id, wParam, lParam); return true;
        case WM_SETCURSOR: result = on_set_cursor(record, window, message, wParam, lParam); return true;
        case WM_NCHITTEST: result = on_hit_test(record, window, message, wParam, lParam); return true;
        case WM_INPUT:
            handle_raw_input(lParam);
            // The default procedure must still see raw input, as it does the system's cleanup for
            // it.
            result = DefWindowProcW(window, message, wParam, lParam);
            return true;
        case WM_UNICHAR:
            // A sender uses this value to ask whether the window takes WM_UNICHAR, and 1 says yes.
            // Real characters return false here and go on to handle_with_record.
            if (wParam == UNICODE_NOCHAR) {
                result = 1;
                return true;
            }
            return false;
        case WM_RENDERFORMAT: clipboard_render_format(window, static_cast<UINT>(wParam)); return true;
        case WM_RENDERALLFORMATS: clipboard_render_all_formats(window); return true;
        case WM_DESTROYCLIPBOARD: clipboard_destroyed_notice(window); return true;
        default: return false;
    }
}

// Messages whose work is recorded in the window's record; without a record
// they are answered with 0 (input handles handed over are released).
bool handle_with_record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, window_record* record,
                        LRESULT& result) {
    result = 0;
    // This list decides which messages are taken at all, the switch further down what happens to
    // them. A message added only below is not reached, and one added only here is swallowed with
    // 0.
    switch (message) {
        case WM_MOVE:
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_CLOSE:
        case WM_SHOWWINDOW:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_IME_CHAR:
        case WM_UNICHAR:
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_CANCELMODE:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_CAPTURECHANGED:
        case WM_DROPFILES:
        case WM_TOUCH:
        case WM_POINTERUPDATE:
        case WM_POINTERDOWN:
        case WM_POINTERUP: break;
        default: return false;
    }
    // Drop and touch messages hand over a handle that the receiver must release, even if nobody
    // records the input.
    if (record == nullptr) {
        if (message == WM_DROPFILES) {
            DragFinish(reinterpret_cast<HDROP>(wParam));
        } else if (message == WM_TOUCH) {
            CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam));
        }
        return true;
    }
    switch (message) {
        case WM_MOVE: on_move(*record, window, lParam); break;
        case WM_SIZE: on_size(*record, window, wParam, lParam); break;
        case WM_SETFOCUS: on_set_focus(*record, window); break;
        case WM_KILLFOCUS: on_kill_focus(*record, window); break;
        case WM_CLOSE: on_close(*record, window); break;
        case WM_SHOWWINDOW:
            record->visible = wParam != 0 ? 1 : 0;
            stamp_event(*record, 0);
            break;
        case WM_KEYDOWN: key_event(*record, wParam, lParam, true); break;
        case WM_SYSKEYDOWN: result = on_system_key_down(*record, window, message, wParam, lParam); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: key_event(*record, wParam, lParam, false); break;
        case WM_CHAR:
        // Each message carries one UTF-16 unit, so a character above U+FFFF comes in two: U+1F600
        // arrives as 0xD83D, then 0xDE00.
        case WM_IME_CHAR: text_input_utf16(*record, static_cast<std::uint32_t>(wParam)); break;
        case WM_UNICHAR:
            // The message brings a whole code point, so a high surrogate left waiting from WM_CHAR
            // must not pair with anything later.
            record->pending_high_surrogate = 0;
            text_input_append(*record, wParam);
            break;
        case WM_IME_STARTCOMPOSITION: composition_start(*record); break;
        case WM_IME_ENDCOMPOSITION: composition_end(*record); break;
        case WM_IME_COMPOSITION:
            // What the update does not take goes to the default procedure, which continues the
            // system's own composition handling.
            if (!composition_update(*record, window, lParam)) {
                result = DefWindowProcW(window, message, wParam, lParam);
            }
            break;
        case WM_CANCELMODE:
            // Recorded first, because the default procedure releases the mouse capture and can
            // thereby send WM_CAPTURECHANGED in the middle of this call.
            mouse_event(*record, pointer_cancelled, wParam, lParam);
            result = DefWindowProcW(window, message, wParam, lParam);
            break;
        case WM_MOUSEMOVE: result = on_mouse_move(*record, window, message, wParam, lParam); break;
        case WM_LBUTTONDOWN: result = on_button_down(*record, window, message, wParam, lParam); break;
        case WM_LBUTTONUP: result = on_button_up(*record, window, message, wParam, lParam); break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            mouse_event(*record, message == WM_RBUTTONDOWN ? pointer_down : pointer_up, wParam, lParam);
            // Right buttons bypass the custom frame. On release, the default procedure generates
            // WM_CONTEXTMENU.
            result = DefWindowProcW(window, message, wParam, lParam);
            break;
        case WM_MOUSEWHEEL: mouse_event(*record, pointer_wheel, wParam, lParam); break;
        case WM_CAPTURECHANGED:
            // Losing the capture ends a custom resize however it was lost, so the next mouse move
            // is an ordinary one again.
            record->resizing = 0;
            record->resize_hit_code = 0;
            mouse_event(*record, pointer_capture_lost, wParam, lParam);
            break;
        case WM_DROPFILES: handle_drop(*record, reinterpret_cast<HDROP>(wParam)); break;
        case WM_TOUCH: result = handle_touch(*record, window, wParam, lParam); break;
        case WM_POINTERUPDATE:
        case WM_POINTERDOWN:
        case WM_POINTERUP: result = handle_pointer_message(*record, message, wParam, lParam); break;
        default: break;
    }
    return true;
}

}  // namespace

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // No exception may cross back into the system's dispatch; the only one
    // possible here is a memory shortage while recording text.
    try {
        // The record can be null: messages arrive while CreateWindowExW is still running, and the
        // probe window in pixel_format.cpp uses the opaque class without having a record.
        window_record* record = find_window_by_handle(window);
        LRESULT result = 0;
        // The first handler sees every message and the second only what it declines, so their
        // order decides who answers. What both decline gets the default treatment.
        if (handle_without_record(window, message, wParam, lParam, record, result) ||
            handle_with_record(window, message, wParam, lParam, record, result)) {
            return result;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace orvo
