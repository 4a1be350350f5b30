// A real canvas window for the input and drawing tests, with helpers to
// deliver messages and wait for the window to become foreground.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "orvo/canvas_host/canvas.h"
#include "window_registry.h"

namespace orvo {

// Dispatches messages until `done` holds or about two seconds passed.
inline bool pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pump_messages();
        Sleep(1);
    }
    return true;
}

// Dispatches every message that arrives within `milliseconds`.
inline void pump_for(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        pump_messages();
        Sleep(1);
    }
    pump_messages();
}

// Posts a message to the window and dispatches it.
inline void deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(PostMessageW(window, message, wParam, lParam));
    pump_for(0);
}

// Makes the record's window the focused foreground window.
inline bool bring_to_front(window_record& record) {
    SetForegroundWindow(record.window);
    SetFocus(record.window);
    return pump_until([&] { return GetForegroundWindow() == record.window && record.focused != 0; });
}

// Each test starts with the current canvas window open (a fresh one when a
// test closed the last), in the foreground and with focus.
class canvas_window_test : public testing::Test {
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
