// The custom frame drawn inside the client area: its hit test, the caption
// buttons that act when the button is released, and the border drag that
// resizes the window down to a minimum of 320 by 240.
#include "window/window_proc.h"

#include <windowsx.h>

#include "render/presentation.h"

namespace orvo {

namespace {

constexpr std::int64_t border = 8;
constexpr std::int64_t button_width = 46;
constexpr std::int64_t caption_height = 54;
constexpr std::int64_t caption_reserved_right = 152;

// 0..limit, with negative values failing as they would unsigned.
bool within(std::int64_t value, std::int64_t limit) { return value >= 0 && value <= limit; }

bool is_caption_button(std::uint32_t hit) { return hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE; }
bool is_border(std::uint32_t hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }
bool moves_left_edge(std::uint32_t hit) { return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT; }
bool moves_right_edge(std::uint32_t hit) { return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT; }
bool moves_top_edge(std::uint32_t hit) { return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT; }
bool moves_bottom_edge(std::uint32_t hit) { return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT; }

std::uint32_t hit_at(const window_record& record, LPARAM lParam) {
    return frame_hit_test(record, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

}  // namespace

std::uint32_t frame_hit_test(const window_record& record, std::int32_t client_x, std::int32_t client_y) {
    const std::int64_t x = client_x;
    const std::int64_t y = client_y;
    const std::int64_t w = record.client_width;
    const std::int64_t h = record.client_height;
    const bool left = within(x, border - 1);
    const bool top = within(y, border - 1);
    const bool right = w - border <= x && x < w;
    const bool bottom = h - border <= y && y < h;

    if (left && top) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (left && bottom) return HTBOTTOMLEFT;
    if (right && bottom) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;

    const bool in_button_row = y >= border && y < border + 30;
    if (record.caption_buttons != 0 && in_button_row) {
        if (w - button_width <= x && x < w) return HTCLOSE;
        if (w - 2 * button_width <= x && x < w - button_width) return HTMAXBUTTON;
        if (w - 3 * button_width <= x && x < w - 2 * button_width) return HTMINBUTTON;
    } else if (!within(y, caption_height - 1)) {
        return HTCLIENT;
    }
    if (x < 0 || x >= w - caption_reserved_right) return HTCLIENT;
    return HTCAPTION;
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
    const std::uint32_t hit = record.resize_hit_code;
    std::int64_t left = record.resize_start_rect.left;
    std::int64_t top = record.resize_start_rect.top;
    std::int64_t right = record.resize_start_rect.right;
    std::int64_t bottom = record.resize_start_rect.bottom;
    if (moves_left_edge(hit)) left += dx;
    if (moves_right_edge(hit)) right += dx;
    if (moves_top_edge(hit)) top += dy;
    if (moves_bottom_edge(hit)) bottom += dy;
    if (right - left < minimum_window_width) {
        if (moves_left_edge(hit)) {
            left = right - minimum_window_width;
        } else {
            right = left + minimum_window_width;
        }
    }
    if (bottom - top < minimum_window_height) {
        if (moves_top_edge(hit)) {
            top = bottom - minimum_window_height;
        } else {
            bottom = top + minimum_window_height;
        }
    }
    SetWindowPos(window, nullptr, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    repaint_after_resize(record);
}

}  // namespace orvo
