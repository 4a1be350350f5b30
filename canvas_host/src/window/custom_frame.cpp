// The custom frame drawn inside the client area: its hit test, the caption
// buttons that act when the button is released, and the border drag that
// resizes the window down to a minimum of 320 by 240.
#include "window/custom_frame.h"

#include <windowsx.h>

#include "core/frame_geometry.h"
#include "render/presentation.h"

namespace orvo {

namespace {

// The frame's hit codes are the system's own.
static_assert(frame_hit::client == HTCLIENT && frame_hit::caption == HTCAPTION);
static_assert(frame_hit::minimize_button == HTMINBUTTON && frame_hit::maximize_button == HTMAXBUTTON &&
              frame_hit::close_button == HTCLOSE);
static_assert(frame_hit::left == HTLEFT && frame_hit::right == HTRIGHT && frame_hit::top == HTTOP &&
              frame_hit::top_left == HTTOPLEFT && frame_hit::top_right == HTTOPRIGHT && frame_hit::bottom == HTBOTTOM &&
              frame_hit::bottom_left == HTBOTTOMLEFT && frame_hit::bottom_right == HTBOTTOMRIGHT);

std::uint32_t hit_at(const window_record& record, LPARAM lParam) {
    return frame_hit_test(record, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

}  // namespace

std::uint32_t frame_hit_test(const window_record& record, std::int32_t x, std::int32_t y) {
    return frame_hit_test(record.client_width, record.client_height, record.caption_buttons != 0, x, y);
}

HCURSOR resize_cursor(std::uint32_t hit_code) {
    LPCWSTR shape = IDC_ARROW;
    switch (hit_code) {
        case HTLEFT:
        case HTRIGHT: shape = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: shape = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
        default: break;
    }
    const HCURSOR cursor = LoadCursorW(nullptr, shape);
    SetCursor(cursor);
    return cursor;
}

bool custom_frame_button_down(window_record& record, HWND window, LPARAM lParam) {
    const std::uint32_t hit = hit_at(record, lParam);
    if (is_caption_button(hit)) {
        SetCapture(window);
        return true;
    }
    if (!is_border(hit)) {
        return false;
    }
    record.resizing = 1;
    record.resize_hit_code = hit;
    GetCursorPos(&record.resize_start_cursor);
    GetWindowRect(window, &record.resize_start_rect);
    SetCapture(window);
    resize_cursor(hit);
    return true;
}

bool custom_frame_button_up(window_record& record, HWND window, LPARAM lParam) {
    switch (hit_at(record, lParam)) {
        case HTMINBUTTON:
            ReleaseCapture();
            ShowWindow(window, SW_MINIMIZE);
            return true;
        case HTMAXBUTTON:
            ReleaseCapture();
            ShowWindow(window, IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE);
            return true;
        case HTCLOSE:
            ReleaseCapture();
            SendMessageA(window, WM_CLOSE, 0, 0);
            return true;
        default: break;
    }
    if (record.resizing != 0) {
        record.resizing = 0;
        record.resize_hit_code = 0;
        ReleaseCapture();
        return true;
    }
    if (GetCapture() == window) {
        ReleaseCapture();
        return true;
    }
    return false;
}

bool custom_frame_set_cursor(window_record& record, HWND window) {
    POINT cursor{};
    if (!GetCursorPos(&cursor) || !ScreenToClient(window, &cursor)) {
        return false;
    }
    const std::uint32_t hit = frame_hit_test(record, cursor.x, cursor.y);
    if (hit == HTCLIENT || hit == HTCAPTION) {
        return false;
    }
    if (is_caption_button(hit)) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    } else {
        resize_cursor(hit);
    }
    return true;
}

void continue_interactive_resize(window_record& record, HWND window) {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) {
        return;
    }
    const std::int64_t dx = std::int64_t{cursor.x} - record.resize_start_cursor.x;
    const std::int64_t dy = std::int64_t{cursor.y} - record.resize_start_cursor.y;
    const window_rect start{record.resize_start_rect.left, record.resize_start_rect.top, record.resize_start_rect.right,
                            record.resize_start_rect.bottom};
    const window_rect rect = resized_window_rect(start, record.resize_hit_code, dx, dy);
    SetWindowPos(window, nullptr, static_cast<int>(rect.left), static_cast<int>(rect.top),
                 static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    repaint_after_resize(record);
}

}  // namespace orvo
