// A real canvas window for the input and drawing tests, with helpers to
// deliver messages, bring the window to the foreground or put another
// window in front of it.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>

#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"
#include "support/window_test_support.h"

namespace orvo {

using test::client_to_screen;
using test::pump_until;

// Dispatches every message that arrives within `milliseconds`, and those
// already waiting.
inline void pump_for(int milliseconds) {
    test::pump_for(std::chrono::milliseconds(milliseconds));
    pump_messages();
}

// Posts a message to the window and dispatches it.
inline void deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(PostMessageW(window, message, wParam, lParam));
    pump_messages();
}

// Makes the record's window the focused foreground window.
inline bool bring_to_front(window_record& record) {
    SetForegroundWindow(record.window);
    SetFocus(record.window);
    return pump_until([&] { return GetForegroundWindow() == record.window && record.focused != 0; });
}

// A second, non-canvas top-level window that takes the foreground.
class other_window {
public:
    other_window()
        : window_(CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr)) {
        SetForegroundWindow(window_);
        SetFocus(window_);
        pump_until([this] { return GetForegroundWindow() == window_; });
    }
    ~other_window() { DestroyWindow(window_); }
    HWND handle() const { return window_; }
    other_window(const other_window&) = delete;
    other_window& operator=(const other_window&) = delete;

private:
    HWND window_;
};

// Each test starts with the current canvas window open (a fresh one when a
// test closed the last), in the foreground and with focus.
class canvas_window_test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IsWindowOpen()) {
            OpenWindow("canvas host test");
        }
        record_ = current_window();
        ASSERT_NE(record_, nullptr);
        ASSERT_TRUE(bring_to_front(*record_));
    }

    window_record& record() { return *record_; }
    HWND window() { return record_->window; }

    // Posts WM_CLOSE and dispatches it; the next test opens a new window.
    void close_by_user() { deliver(window(), WM_CLOSE, 0, 0); }

private:
    window_record* record_ = nullptr;
};

}  // namespace orvo
