// Helpers for tests that drive real canvas windows under Wine: message
// pumping with a deadline, real mouse input through the system's input
// queue, the class name and title of a window, the failure of a primitive
// that needs an open window, and a fixture with a window of its own.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/window_registry.h"

namespace orvo::test {

// Dispatches messages until `done` holds or `timeout` passes; true when done.
inline bool pump_until(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pump_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Dispatches messages for a while, for input whose effect is that nothing changes.
inline void pump_for(std::chrono::milliseconds duration) {
    pump_until([] { return false; }, duration);
}

// Runs a primitive that must refuse because no window is open, and checks
// that it names itself in the failure.
inline void expect_not_open_failure(const std::function<void()>& primitive, const std::string& name) {
    try {
        primitive();
        ADD_FAILURE() << name << " did not throw";
    } catch (const kesh_runtime_exception& e) {
        EXPECT_STREQ(e.what(), ("window.canvas: window/canvas runtime window is not open for " + name).c_str());
    }
}

inline POINT client_to_screen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

// A point packed as mouse and pointer messages carry it.
inline LPARAM point_lparam(POINT point) { return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)); }

// Moves the pointer to a screen point as a mouse would, then lets the window see it.
inline void move_mouse_to(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
    pump_for(std::chrono::milliseconds(60));
}

// A button or wheel event through the system's input queue, with the extra
// information a pen or touch driver would tag synthesized mouse input with.
inline void send_mouse(DWORD flags, DWORD data = 0, ULONG_PTR extra = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    input.mi.dwExtraInfo = extra;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1U);
    pump_for(std::chrono::milliseconds(60));
}

inline void press_left(bool down) { send_mouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }

// Presses at one client point and releases at another, each through real input.
inline void click_client(HWND window, POINT press, POINT release) {
    move_mouse_to(client_to_screen(window, press.x, press.y));
    press_left(true);
    move_mouse_to(client_to_screen(window, release.x, release.y));
    press_left(false);
}

inline std::wstring class_name_of(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

inline std::wstring title_of(HWND window) {
    wchar_t title[512] = {};
    const int length = GetWindowTextW(window, title, 512);
    return std::wstring(title, static_cast<std::size_t>(length > 0 ? length : 0));
}

inline SIZE client_size_of(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

inline SIZE window_size_of(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace orvo::test

namespace orvo::test {

// The windows of either canvas class that this thread still owns, hidden ones included.
inline int canvas_windows_of_thread() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counter) -> BOOL {
            const std::wstring name = class_name_of(window);
            if (name == L"orvo_window_input_canvas_window" || name == L"orvo_window_input_canvas_translucent_window") {
                ++*reinterpret_cast<int*>(counter);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Each test opens a first window of its own, in the foreground, and closes
// every window afterwards.
class fresh_window_test : public ::testing::Test {
protected:
    void SetUp() override {
        OpenWindow("canvas host test");
        record_ = current_window();
        ASSERT_NE(record_, nullptr);
        window_ = record_->window;
        ASSERT_EQ(GetForegroundWindow(), window_);
    }
    void TearDown() override { CloseAllWindows(); }

    window_record* record_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace orvo::test
