// The services the window procedure serves but the program never arms,
// armed here by hand on a real window: the pointer lock, delayed clipboard
// text and the UI Automation bridge; raw motion and session notices
// without a window.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "orvo/canvas_host/canvas.h"
#include "registry/window_registry.h"
#include "services/delayed_clipboard.h"
#include "services/pointer_lock.h"
#include "services/session_events.h"
#include "services/uia_bridge.h"
#include "support/window_test_support.h"

namespace orvo {
namespace {

RECT client_rect_on_screen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(window, nullptr, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

RECT current_clip() {
    RECT clip{};
    GetClipCursor(&clip);
    return clip;
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT whole_screen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

using HostServicesTest = test::fresh_window_test;

TEST_F(HostServicesTest, PointerLockFollowsFocusSizeAndClose) {
    auto& registry = window_registry();
    registry.lock_window = window_;
    registry.lock_requested = 1;

    SendMessageW(window_, WM_SETFOCUS, 0, 0);
    ASSERT_EQ(registry.lock_active, 1);
    EXPECT_TRUE(same_rect(current_clip(), client_rect_on_screen(window_)));
    // Over the client area the cursor is hidden while the lock holds.
    EXPECT_EQ(
        SendMessageW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(GetCursor(), nullptr);

    // Moving the window moves the confinement with it.
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, outer.left + 30, outer.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(same_rect(current_clip(), client_rect_on_screen(window_)));

    // Losing focus lifts the lock and clears the collected motion...
    add_raw_motion(3, 4);
    SendMessageW(window_, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(registry.lock_active, 0);
    EXPECT_EQ(registry.raw_motion.load(), 0);
    EXPECT_TRUE(same_rect(current_clip(), whole_screen()));
    EXPECT_EQ(registry.lock_requested, 1);

    // ...and focus takes it again while it is still requested.
    SendMessageW(window_, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(registry.lock_active, 1);
    ShowWindow(window_, SW_MINIMIZE);
    ASSERT_TRUE(test::pump_until([&] { return record_->minimized != 0; }));
    EXPECT_EQ(registry.lock_active, 0);
    EXPECT_TRUE(same_rect(current_clip(), whole_screen()));

    // Closing the window releases the lock entirely.
    CloseAllWindows();
    EXPECT_EQ(registry.lock_window, nullptr);
    EXPECT_EQ(registry.lock_requested, 0);
    EXPECT_EQ(registry.lock_active, 0);
    EXPECT_EQ(registry.cursor_visible, 1);
}

// Offers `text` on the clipboard as delayed CF_UNICODETEXT owned by `window`.
void arm_delayed_clipboard(HWND window, const std::wstring& text) {
    auto& clipboard = delayed_clipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    clipboard.pending.reset(GlobalAlloc(GMEM_MOVEABLE, bytes));
    ASSERT_TRUE(clipboard.pending);
    void* memory = GlobalLock(clipboard.pending.get());
    std::memcpy(memory, text.c_str(), bytes);
    GlobalUnlock(clipboard.pending.get());
    clipboard.armed = 1;
    clipboard.owner = window;
    clipboard.value = 7;
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, nullptr);
    CloseClipboard();
}

std::wstring clipboard_text() {
    if (!OpenClipboard(nullptr)) {
        return L"<clipboard busy>";
    }
    std::wstring text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST_F(HostServicesTest, DelayedClipboardRendersOnRequest) {
    auto& clipboard = delayed_clipboard();
    const std::uint64_t rendered = clipboard.rendered;
    arm_delayed_clipboard(window_, L"delayed text");

    EXPECT_EQ(clipboard_text(), L"delayed text");
    EXPECT_EQ(clipboard.state, clipboard_state_rendered);
    EXPECT_EQ(clipboard.rendered, rendered + 1);
    EXPECT_EQ(clipboard.armed, 0);
    EXPECT_EQ(clipboard.value, 0u);
    EXPECT_EQ(clipboard.owner, nullptr);
    EXPECT_FALSE(clipboard.pending);
}

TEST_F(HostServicesTest, DelayedClipboardEndsWhenTheClipboardIsEmptied) {
    auto& clipboard = delayed_clipboard();
    const std::uint64_t destroyed = clipboard.destroyed;
    arm_delayed_clipboard(window_, L"never asked for");

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(clipboard.state, clipboard_state_destroyed);
    EXPECT_EQ(clipboard.destroyed, destroyed + 1);
    EXPECT_EQ(clipboard.armed, 0);
    EXPECT_FALSE(clipboard.pending);
}

TEST_F(HostServicesTest, DelayedClipboardIsRenderedBeforeItsWindowGoes) {
    auto& clipboard = delayed_clipboard();
    const std::uint64_t gone = clipboard.window_gone;
    arm_delayed_clipboard(window_, L"left behind");
    clipboard_window_destroyed(window_);
    EXPECT_EQ(clipboard.state, clipboard_state_window_gone);
    EXPECT_EQ(clipboard.window_gone, gone + 1);
    EXPECT_EQ(clipboard.armed, 0);
    EXPECT_EQ(clipboard_text(), L"left behind");

    // Destroying the owner for real finishes the offer whichever notice comes
    // first (Wine empties the clipboard of a destroyed owner before WM_DESTROY).
    arm_delayed_clipboard(window_, L"still there");
    CloseAllWindows();
    EXPECT_EQ(clipboard.armed, 0);
    EXPECT_EQ(clipboard.owner, nullptr);
    EXPECT_FALSE(clipboard.pending);
}

TEST_F(HostServicesTest, WindowObjectRequestsGetTheDefaultAnswer) {
    auto& bridge = uia_bridge();
    const std::uint64_t requests = bridge.requests;
    const LRESULT expected = DefWindowProcW(window_, WM_GETOBJECT, 0, uia_root_object_id);
    EXPECT_EQ(SendMessageW(window_, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), expected);
    EXPECT_EQ(bridge.requests, requests + 1);
    EXPECT_EQ(bridge.loaded, 0);

    // An enabled root loads the libraries by name; without a provider object
    // the answer is still the default one.
    uia_element& root = bridge.roots[static_cast<std::size_t>(record_->id - 1)];
    root.flags.enabled = 1;
    root.window = window_;
    EXPECT_EQ(SendMessageW(window_, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), expected);
    EXPECT_EQ(bridge.requests, requests + 2);
    EXPECT_EQ(bridge.loaded, 1);
    EXPECT_TRUE(bridge.automation_library);
    EXPECT_TRUE(bridge.automation_strings_library);
    EXPECT_NE(bridge.entry_points[2], nullptr);  // SysAllocString
}

TEST_F(HostServicesTest, DestroyForgetsTheWindowsAutomationState) {
    auto& bridge = uia_bridge();
    const std::size_t index = static_cast<std::size_t>(record_->id - 1);
    uia_element& root = bridge.roots[index];
    root.flags = uia_element_flags{1, 1, 1, 1};
    root.first_value = 11;
    root.second_value = 12;
    root.name = L"Tarnel";
    root.automation_id = L"root";
    root.class_name = L"canvas";
    uia_element& element = bridge.elements[3];
    element.window_id = record_->id;
    element.flags.enabled = 1;
    uia_element& other = bridge.elements[4];
    other.window_id = record_->id + 1;
    other.flags.enabled = 1;
    bridge.window_focus[index] = 5;
    bridge.window_generation[index] = 6;

    CloseAllWindows();

    EXPECT_EQ(root.flags, uia_element_flags{});
    EXPECT_EQ(root.first_value, 0);
    EXPECT_EQ(root.second_value, 0);
    EXPECT_TRUE(root.name.empty());
    EXPECT_TRUE(root.automation_id.empty());
    EXPECT_EQ(root.class_name, L"canvas");
    EXPECT_EQ(element.flags, uia_element_flags{});
    EXPECT_EQ(other.flags.enabled, 1);
    EXPECT_EQ(bridge.window_focus[index], 0);
    EXPECT_EQ(bridge.window_generation[index], 0);
    other.flags = uia_element_flags{};
}

TEST(RawMotion, AddsEachHalfAndSaturates) {
    auto& motion = window_registry().raw_motion;
    motion.store(0);
    add_raw_motion(5, -7);
    add_raw_motion(-2, 3);
    EXPECT_EQ(raw_motion_x(motion.load()), 3);
    EXPECT_EQ(raw_motion_y(motion.load()), -4);

    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    add_raw_motion(high, low);
    add_raw_motion(high, low);
    EXPECT_EQ(raw_motion_x(motion.load()), high);
    EXPECT_EQ(raw_motion_y(motion.load()), low);
    add_raw_motion(-1, 1);
    EXPECT_EQ(raw_motion_x(motion.load()), high - 1);
    EXPECT_EQ(raw_motion_y(motion.load()), low + 1);
    motion.store(0);
}

struct session_case {
    session_event_kind kind;
    WPARAM wParam;
    LPARAM lParam;
    std::uint64_t value;
    std::uint8_t flag;
};

TEST(SessionEvents, RecordKindValueAndFlag) {
    const session_case cases[] = {
        {session_activate_app, 1, 0, 1, 1},
        {session_activate_app, 0, 0, 0, 0},
        {session_power, PBT_APMSUSPEND, 0, PBT_APMSUSPEND, 0},
        {session_power, PBT_APMRESUMESUSPEND, 0, PBT_APMRESUMESUSPEND, 1},
        {session_power, PBT_APMRESUMEAUTOMATIC, 0, PBT_APMRESUMEAUTOMATIC, 1},
        {session_power, PBT_APMPOWERSTATUSCHANGE, 0, PBT_APMPOWERSTATUSCHANGE, 0},  // no window, so not focused
        {session_change, WTS_SESSION_LOCK, 0, WTS_SESSION_LOCK, 0},
        {session_change, WTS_SESSION_LOGOFF, 0, WTS_SESSION_LOGOFF, 0},
        {session_change, WTS_SESSION_UNLOCK, 0, WTS_SESSION_UNLOCK, 1},
        {session_change, WTS_SESSION_LOGON, 0, WTS_SESSION_LOGON, 1},
        {session_change, WTS_REMOTE_CONNECT, 0, WTS_REMOTE_CONNECT, 0},
        {session_query_end, 0, ENDSESSION_LOGOFF, ENDSESSION_LOGOFF, 0},
        {session_end, 0, 0, 0, 1},
        {session_end, 1, 0, 1, 0},
    };
    auto& events = session_events();
    for (const session_case& c : cases) {
        const std::uint64_t counter = events.counter;
        record_session_event(nullptr, c.kind, c.wParam, c.lParam);
        EXPECT_EQ(events.counter, counter + 1);
        EXPECT_EQ(events.kind, c.kind);
        EXPECT_EQ(events.value, c.value) << "kind " << c.kind;
        EXPECT_EQ(events.window_id, 0);
        EXPECT_EQ(events.flag, c.flag) << "kind " << c.kind << " wParam " << c.wParam;
    }
}

}  // namespace
}  // namespace orvo
