// Mouse, touch, pen and drop input through real window messages: the mouse
// queries with real button input, the pointer sample and press snapshot, and
// touch and pen data handed in through the input seam.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/input_platform.h"
#include "input/input_recording.h"
#include "orvo/runtime/exceptions.h"
#include "support/canvas_window_fixture.h"
#include "support/replaced_calls.h"

namespace orvo {
namespace {

using test::point_lparam;
using test::send_mouse;

// A point in the client area below the custom caption, so presses reach the
// canvas rather than the window's drag and resize handling.
constexpr int probe_x = 321;
constexpr int probe_y = 234;

// The X server's own test input tool, as seen from the Windows side.
constexpr const wchar_t* xdotool_path = L"Z:\\usr\\bin\\xdotool";

// Starts xdotool with `arguments` on the display Wine draws to. Wine gives no
// handle for a Unix program, so the caller waits for the effect instead.
bool start_xdotool(const std::wstring& arguments) {
    // CreateProcessW may write into its command line, so it needs a buffer of its own that can be
    // changed, not a literal.
    std::wstring command = std::wstring(xdotool_path) + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
        FALSE) {
        return false;
    }
    // Either handle may be null although the start succeeded, so only real ones are closed.
    for (HANDLE handle : {process.hThread, process.hProcess}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
    // True means started, not finished: the pointer or button may change only later, so callers
    // follow up with pump_until.
    return true;
}

using mouse_input_test = canvas_window_test;

// Drives the buttons from outside Windows, so the way from the X server's pointer through Wine to
// MouseDown is covered. Each button is pressed, checked under its names and against the other two,
// then released before the next.
TEST_F(mouse_input_test, ButtonsPressedOnTheXServer) {
    if (GetFileAttributesW(xdotool_path) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    const POINT screen = client_to_screen(window(), probe_x, probe_y);
    ASSERT_TRUE(start_xdotool(L"mousemove " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y)));
    // Waits for the move to arrive, since a button pressed earlier would land wherever the pointer
    // was before.
    ASSERT_TRUE(pump_until([] { return MouseX() == probe_x && MouseY() == probe_y; })) << MouseX() << "," << MouseY();

    struct button {
        const wchar_t* x_button;
        std::vector<const char*> names;
        std::int64_t flag;  // in the buttons of the pointer sample
    };
    // X numbers the buttons left, middle, right, so "3" is the right one and "2" the middle one.
    const button buttons[] = {
        {L"1", {"LEFT", "left", "Primary", "l", "L"}, MK_LBUTTON},
        {L"3", {"RIGHT", "right", "SECONDARY", "r", "R"}, MK_RBUTTON},
        {L"2", {"MIDDLE", "middle", "m", "M"}, MK_MBUTTON},
    };
    for (const button& b : buttons) {
        const char* name = b.names.front();
        // A snapshot with a higher sequence number must come from the press started next, not from
        // an earlier one.
        const auto before = static_cast<std::int64_t>(record().last_sequence);
        ASSERT_TRUE(start_xdotool(std::wstring(L"mousedown ") + b.x_button));
        // The window procedure sees left and right presses (the button state
        // may change a moment before the message is dispatched).
        const bool recorded = b.flag == MK_LBUTTON || b.flag == MK_RBUTTON;
        // Left and right wait for both the button state and a new snapshot. The middle button
        // waits for the state alone, as no snapshot is expected for it.
        ASSERT_TRUE(pump_until([&] {
            return MouseDown(name) && (!recorded || record().pointer_down.sequence > before);
        })) << name;
        for (const char* alias : b.names) {
            EXPECT_TRUE(MouseDown(alias)) << alias;
        }
        for (const button& other : buttons) {
            if (&other != &b) {
                EXPECT_FALSE(MouseDown(other.names.front())) << other.names.front() << " while " << name;
            }
        }
        EXPECT_FALSE(MouseDown("button1"));
        if (recorded) {
            // Only the bit of this button is compared; other bits, such as a held modifier key,
            // may be set beside it.
            EXPECT_EQ(record().pointer.buttons & b.flag, b.flag) << name;
            EXPECT_EQ(record().pointer_down.client_x, probe_x) << name;
            EXPECT_EQ(record().pointer_down.client_y, probe_y) << name;
        }

        ASSERT_TRUE(start_xdotool(std::wstring(L"mouseup ") + b.x_button));
        // Without this wait the next round could still find this button down, and its check that
        // the others are up would fail.
        ASSERT_TRUE(pump_until([&] { return !MouseDown(name); })) << name;
    }
}

// The cursor is set in screen pixels and read back in client pixels, so the queries have to undo
// client_to_screen.
TEST_F(mouse_input_test, CursorPositionInClientPixels) {
    const POINT screen = client_to_screen(window(), probe_x, probe_y);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    pump_for(30);
    EXPECT_EQ(MouseX(), probe_x);
    EXPECT_EQ(MouseY(), probe_y);

    // A point left of the client area keeps its negative coordinate. -3 is chosen apart from -1,
    // the answer given while another window is in front.
    const POINT left_of_window = client_to_screen(window(), -3, 17);
    ASSERT_TRUE(SetCursorPos(left_of_window.x, left_of_window.y));
    pump_for(30);
    EXPECT_EQ(MouseX(), -3);
    EXPECT_EQ(MouseY(), 17);
}

TEST_F(mouse_input_test, RealButtonsAndTheirNames) {
    const POINT screen = client_to_screen(window(), probe_x, probe_y);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    pump_for(30);

    send_mouse(MOUSEEVENTF_LEFTDOWN);
    for (const char* name : {"LEFT", "left", "Primary", "l", "L"}) {
        EXPECT_TRUE(MouseDown(name)) << name;
    }
    for (const char* name : {"RIGHT", "middle", "", "button1", "lef"}) {
        EXPECT_FALSE(MouseDown(name)) << name;
    }
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_down));
    const pointer_down_snapshot& down = record().pointer_down;
    EXPECT_EQ(down.sequence, static_cast<std::int64_t>(record().last_sequence));
    // A mouse has no id or pressure of its own: it is recorded as pointer 1, with pressure 1000
    // while pressed and 0 once released.
    EXPECT_EQ(down.pointer_id, 1);
    EXPECT_EQ(down.source, source_mouse);
    EXPECT_EQ(down.pressure, 1000);
    EXPECT_EQ(down.client_x, probe_x);
    EXPECT_EQ(down.client_y, probe_y);
    // Button messages carry client coordinates, so the message position and the client position
    // agree here, unlike with the wheel.
    EXPECT_EQ(down.message_x, probe_x);
    EXPECT_EQ(down.pressed, 1);
    EXPECT_EQ(record().pointer.buttons, MK_LBUTTON);

    send_mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(MouseDown("LEFT"));
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_up));
    EXPECT_EQ(record().pointer.pressure, 0);
    EXPECT_EQ(record().pointer_down.sequence, down.sequence);  // only presses take a snapshot

    send_mouse(MOUSEEVENTF_RIGHTDOWN);
    for (const char* name : {"RIGHT", "Secondary", "r", "R"}) {
        EXPECT_TRUE(MouseDown(name)) << name;
    }
    EXPECT_FALSE(MouseDown("LEFT"));
    // The exact value also shows that the bit of the released left button is gone.
    EXPECT_EQ(record().pointer.buttons, MK_RBUTTON);
    send_mouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_FALSE(MouseDown("RIGHT"));

    send_mouse(MOUSEEVENTF_MIDDLEDOWN);
    EXPECT_TRUE(MouseDown("middle"));
    EXPECT_TRUE(MouseDown("M"));
    send_mouse(MOUSEEVENTF_MIDDLEUP);
    EXPECT_FALSE(MouseDown("m"));
}

TEST_F(mouse_input_test, WheelMoveAndCaptureLoss) {
    const POINT screen = client_to_screen(window(), probe_x, probe_y);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    pump_for(30);
    // Two notches of 120 toward the user. The amount is signed but travels in a DWORD, hence the
    // cast, and must come out as -240 again.
    send_mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-240));
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_wheel));
    EXPECT_EQ(record().pointer.wheel_delta, -240);
    // Wheel messages carry screen coordinates, recorded as they come.
    EXPECT_EQ(record().pointer.message_x, screen.x);
    EXPECT_EQ(record().pointer.client_y, screen.y);

    SetCapture(window());
    // No button is in the flags, only Shift, so `pressed` can come from the capture alone.
    deliver(window(), WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(40, 300));
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_move));
    EXPECT_EQ(record().pointer.pressed, 1);  // the window has the capture
    EXPECT_EQ(record().pointer.buttons, MK_SHIFT);
    // The delta belongs to the wheel message and must not linger in the samples after it.
    EXPECT_EQ(record().pointer.wheel_delta, 0);
    // Giving up the capture makes Windows send WM_CAPTURECHANGED, which is recorded as an event of
    // its own and ends the press.
    ReleaseCapture();
    pump_for(10);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_capture_lost));
    EXPECT_EQ(record().pointer.capture_lost, 1);
    EXPECT_EQ(record().pointer.pressed, 0);

    // -5 is packed as 0xFFFB. Read as unsigned it would be 65531, so the halves of lParam must be
    // taken as signed 16-bit values.
    deliver(window(), WM_MOUSEMOVE, 0, MAKELPARAM(-5 & 0xFFFF, 300));
    EXPECT_EQ(record().pointer.client_x, -5);
    EXPECT_EQ(record().pointer.pressed, 0);
    // The loss is marked on one sample only; the next move clears it.
    EXPECT_EQ(record().pointer.capture_lost, 0);
}

TEST_F(mouse_input_test, MouseMessagesMadeFromTouchOrPenAreIgnored) {
    const POINT screen = client_to_screen(window(), probe_x, probe_y);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    pump_for(30);
    const std::uint64_t sequence = record().last_sequence;
    // Both tags begin with 0xFF5157 and differ in the low byte, so the low byte must not matter.
    // The one tried below, 0xFF515600, differs above it and counts as a mouse.
    send_mouse(MOUSEEVENTF_LEFTDOWN, 0, 0xFF515780);
    send_mouse(MOUSEEVENTF_LEFTUP, 0, 0xFF515701);
    // An unchanged sequence number means that neither the press nor the release was recorded.
    EXPECT_EQ(record().last_sequence, sequence);

    // Another tag is ordinary mouse input.
    send_mouse(MOUSEEVENTF_LEFTDOWN, 0, 0xFF515600);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_down));
    send_mouse(MOUSEEVENTF_LEFTUP, 0, 0);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_up));
}

TEST_F(mouse_input_test, NoPositionOrButtonsWhileAnotherWindowIsInFront) {
    const other_window other;
    // The answers below depend on this window really being in front, so the test stops here if it
    // is not.
    ASSERT_EQ(GetForegroundWindow(), other.handle());
    EXPECT_EQ(MouseX(), -1);
    EXPECT_EQ(MouseY(), -1);
    // Pressed over the other window, so the press does not activate the canvas.
    ASSERT_TRUE(SetCursorPos(700, 450));
    pump_for(30);
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    // The sign bit of the state says the button is down right now. MouseDown therefore answers
    // false because of the foreground window, not for want of a press.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_FALSE(MouseDown("LEFT"));
    // Releases the real button, which would otherwise stay down for whatever runs next.
    send_mouse(MOUSEEVENTF_LEFTUP);
}

// A closed window leaves no client area to measure from, so a position query fails, while "is it
// down" can still be answered with false.
TEST_F(mouse_input_test, ClosedWindowMakesPositionQueriesThrowAndButtonQueriesFalse) {
    close_by_user();
    test::expect_not_open_failure([] { MouseX(); }, "MouseX");
    test::expect_not_open_failure([] { MouseY(); }, "MouseY");
    EXPECT_FALSE(MouseDown("LEFT"));
    EXPECT_FALSE(KeyPressed("a"));
}

TEST_F(mouse_input_test, OnlyThePositionQueriesDispatchPendingMessages) {
    ASSERT_TRUE(PostMessageW(window(), WM_CLOSE, 0, 0));
    // The answer does not matter here; the call is made to show that it leaves the queue alone.
    MouseDown("LEFT");
    EXPECT_EQ(record().open, 1);  // the close is still waiting
    // MouseY dispatches the waiting close first and then finds the window closed, so one call both
    // closes it and throws.
    EXPECT_THROW(MouseY(), kesh_runtime_exception);
    EXPECT_EQ(record().open, 0);
}

// Touch and pen data from a scripted digitizer.
class scripted_digitizer final : public input_platform {
public:
    std::vector<TOUCHINPUT> touches;
    bool touch_ok = true;
    // Handles in the order they were closed, so a test can tell that each message's handle was
    // given back once.
    std::vector<HTOUCHINPUT> closed;
    bool type_ok = true;
    POINTER_INPUT_TYPE type = PT_PEN;
    bool pen_ok = true;
    POINTER_PEN_INFO pen{};
    LPARAM extra = 0;

    LPARAM message_extra_info() override { return extra; }
    // Fails unless exactly as many points are asked for as are scripted, so the count in the
    // message must size the buffer.
    bool touch_input_info(HTOUCHINPUT, std::span<TOUCHINPUT> inputs) override {
        if (!touch_ok || inputs.size() != touches.size()) {
            return false;
        }
        std::copy(touches.begin(), touches.end(), inputs.begin());
        return true;
    }
    void close_touch_input(HTOUCHINPUT touch) override { closed.push_back(touch); }
    // The type is written even when the call reports failure, so a caller that ignored the return
    // value would be found out.
    bool pointer_type(UINT32, POINTER_INPUT_TYPE& answer) override {
        answer = type;
        return type_ok;
    }
    bool pointer_pen_info(UINT32, POINTER_PEN_INFO& info) override {
        info = pen;
        return pen_ok;
    }
    // A negative count stands for no composition data.
    LONG composition_string(HWND, DWORD, std::span<wchar_t>) override { return -1; }
};

// The digitizer is declared before the seam that holds its address, so it outlives it.
class digitizer_test : public canvas_window_test {
protected:
    scripted_digitizer digitizer;
    test::replaced_calls<input_platform*> seam{input_platform_replacement(), &digitizer};
};

// TOUCHINPUT positions are hundredths of a screen pixel: x = 4099 lies in pixel 40.
TOUCHINPUT touch_point(LONG x_hundredths, LONG y_hundredths, DWORD id, DWORD flags) {
    TOUCHINPUT input{};
    input.x = x_hundredths;
    input.y = y_hundredths;
    input.dwID = id;
    input.dwFlags = flags;
    return input;
}

TEST_F(digitizer_test, TouchPointsAreRecordedAndTheHandleClosed) {
    const POINT origin = client_to_screen(window(), 0, 0);
    // One message with three points: a press, a move of the same contact 7, and another contact 8
    // being lifted. The odd hundredths, 99 and 50, must be cut off, not rounded up to the next
    // pixel.
    digitizer.touches = {
        touch_point((origin.x + 40) * 100 + 99, (origin.y + 60) * 100 + 50, 7, TOUCHEVENTF_DOWN),
        touch_point((origin.x + 45) * 100, (origin.y + 61) * 100, 7, TOUCHEVENTF_MOVE),
        touch_point(-199, 1234, 8, TOUCHEVENTF_UP),
    };
    const std::uint64_t seen = record().touch_points_seen;
    // wParam is the number of points and lParam the handle. The handle is only a number here: the
    // script ignores it when read and notes it when closed.
    deliver(window(), WM_TOUCH, 3, 0x5150);
    EXPECT_EQ(record().touch_points_seen, seen + 3);
    ASSERT_EQ(digitizer.closed.size(), 1U);
    EXPECT_EQ(digitizer.closed[0], reinterpret_cast<HTOUCHINPUT>(0x5150));

    const pointer_down_snapshot& down = record().pointer_down;
    // Each point takes a sequence number of its own. The press was the first of three, so it is
    // two behind the last.
    EXPECT_EQ(down.sequence, static_cast<std::int64_t>(record().last_sequence) - 2);
    EXPECT_EQ(down.pointer_id, 7);
    EXPECT_EQ(down.source, source_touch);
    EXPECT_EQ(down.pressure, 1000);
    EXPECT_EQ(down.client_x, 40);
    EXPECT_EQ(down.client_y, 60);
    EXPECT_EQ(down.message_x, origin.x + 40);
    EXPECT_EQ(down.pressed, 1);

    // The last point: lifted, left of the screen (hundredths cut toward zero).
    const pointer_sample& last = record().pointer;
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_up));
    EXPECT_EQ(last.pointer_id, 8);
    EXPECT_EQ(last.source, source_touch);
    EXPECT_EQ(last.buttons, 0);
    EXPECT_EQ(last.pressure, 0);
    EXPECT_EQ(last.pressed, 0);
    // -199 / 100 gives -1, where rounding down would give -2, and 1234 / 100 gives 12. The
    // division comes before the shift to client pixels.
    EXPECT_EQ(last.message_x, -1);
    EXPECT_EQ(last.message_y, 12);
    EXPECT_EQ(last.client_x, -1 - origin.x);
    EXPECT_EQ(last.client_y, 12 - origin.y);
}

TEST_F(digitizer_test, TouchWithoutPointsOrDataRecordsNothing) {
    digitizer.touches = {touch_point(100, 100, 1, TOUCHEVENTF_DOWN)};
    const std::uint64_t sequence = record().last_sequence;
    deliver(window(), WM_TOUCH, 0, 0x11);  // no inputs
    digitizer.touch_ok = false;
    deliver(window(), WM_TOUCH, 1, 0x22);  // data unavailable
    EXPECT_EQ(record().last_sequence, sequence);
    // The handle is closed both times, even though no point was recorded.
    EXPECT_EQ(digitizer.closed.size(), 2U);
}

TEST_F(digitizer_test, PenPressureAndPointerTypes) {
    const POINT screen = client_to_screen(window(), 77, 88);
    // The low word is the pointer id, the high word the flags: 0x16 is in range (0x02), in contact
    // (0x04) and first button (0x10). The flags turn up unchanged as the buttons of the sample.
    const WPARAM in_contact_first_button = MAKEWPARAM(9, 0x0016);  // low five flag bits: 0b10110
    // The mask tells which pen fields are valid; without this bit the pressure field is not used.
    digitizer.pen.penMask = PEN_MASK_PRESSURE;
    struct example {
        UINT message;
        UINT32 pressure;
        std::int64_t expected;
    };
    // Pen pressure of 0 to 1024 is scaled to 0 to 1000 and cut to a whole number: 512 * 1000 /
    // 1024 = 500, and 1023 gives 999. 4096 would give 4000 and is held at 1000.
    const example examples[] = {
        {WM_POINTERDOWN, 512, 500}, {WM_POINTERUPDATE, 1023, 999},  {WM_POINTERUPDATE, 1024, 1000},
        {WM_POINTERUPDATE, 0, 0},   {WM_POINTERUPDATE, 4096, 1000}, {WM_POINTERUP, 1, 0},
    };
    for (const example& e : examples) {
        digitizer.pen.pressure = e.pressure;
        deliver(window(), e.message, in_contact_first_button, point_lparam(screen));
        EXPECT_EQ(record().pointer.pressure, e.expected) << e.pressure;
        EXPECT_EQ(record().pointer.source, source_pen);
        EXPECT_EQ(record().pointer.pointer_id, 9);
        EXPECT_EQ(record().pointer.buttons, 0x16);
        EXPECT_EQ(record().pointer.client_x, 77);
        EXPECT_EQ(record().pointer.client_y, 88);
        EXPECT_EQ(record().pointer.message_x, screen.x);
    }
    // Still the value of the first row: the five updates and releases after it changed the sample
    // but not the press snapshot.
    EXPECT_EQ(record().pointer_down.pressure, 500);

    // Without pen pressure: 1000 for a press, else 0.
    digitizer.pen.penMask = PEN_MASK_ROTATION;
    // The pressure field still holds 1 from the last row, which would scale to 0, so 1000 shows
    // that it was not used.
    deliver(window(), WM_POINTERDOWN, in_contact_first_button, point_lparam(screen));
    EXPECT_EQ(record().pointer.pressure, 1000);
    // Now the pen data cannot be read at all, and an update is no press, so the pressure falls to
    // 0.
    digitizer.pen_ok = false;
    deliver(window(), WM_POINTERUPDATE, in_contact_first_button, point_lparam(screen));
    EXPECT_EQ(record().pointer.pressure, 0);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_move));

    // pen_ok is still false: a touch contact does not need pen data to be recorded as a full
    // press.
    digitizer.type = PT_TOUCH;
    deliver(window(), WM_POINTERDOWN, in_contact_first_button, point_lparam(screen));
    EXPECT_EQ(record().pointer.source, source_touch);
    EXPECT_EQ(record().pointer.pressure, 1000);

    // Unknown pointer types and unreadable types are ignored, and so is a
    // mouse pointer message made from touch.
    const std::uint64_t sequence = record().last_sequence;
    digitizer.type = PT_TOUCHPAD;
    deliver(window(), WM_POINTERDOWN, in_contact_first_button, point_lparam(screen));
    digitizer.type = PT_PEN;
    // The script still writes PT_PEN as the type, so only the failed call can keep this press out.
    digitizer.type_ok = false;
    deliver(window(), WM_POINTERDOWN, in_contact_first_button, point_lparam(screen));
    digitizer.type_ok = true;
    digitizer.type = PT_MOUSE;
    digitizer.extra = static_cast<LPARAM>(0xFF5157FFu);
    deliver(window(), WM_POINTERDOWN, in_contact_first_button, point_lparam(screen));
    EXPECT_EQ(record().last_sequence, sequence);

    // The same pointer type without the tag is recorded, so it was the tag and not PT_MOUSE that
    // kept the press out.
    digitizer.extra = 0;
    deliver(window(), WM_POINTERUP, in_contact_first_button, point_lparam(screen));
    EXPECT_EQ(record().pointer.source, source_mouse);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(pointer_up));
}

// A WM_DROPFILES handle naming `files`, as the shell builds it.
HDROP make_drop(const std::vector<std::wstring>& files) {
    // Each name ends with a NUL, and one more NUL ends the list: "C:\a.txt" alone needs 8 + 1 + 1
    // = 10 units.
    std::size_t units = 1;
    for (const std::wstring& file : files) {
        units += file.size() + 1;
    }
    // GHND memory is zero-filled, so the NUL that ends the list and the unused header fields need
    // no writing.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // The names begin right after the header; pFiles is their distance from its start in bytes,
    // and fWide marks them as UTF-16.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
    for (const std::wstring& file : files) {
        std::memcpy(names, file.c_str(), (file.size() + 1) * sizeof(wchar_t));
        names += file.size() + 1;
    }
    GlobalUnlock(memory);
    // Nothing here frees the memory. It passes to the window that gets the message, which by the
    // shell's rules releases it with DragFinish.
    return static_cast<HDROP>(memory);
}

using drop_input_test = canvas_window_test;

TEST_F(drop_input_test, SingleFileRecordsItsUtf8Path) {
    // The path has a character of each UTF-8 length: 0xE9 becomes two bytes, 0x6F22 three and the
    // surrogate pair four.
    deliver(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({L"C:\\maps\\caf\xE9 \x6F22\xD83D\xDE00.txt"})),
            0);
    EXPECT_EQ(record().dropped_path, "C:\\maps\\caf\xC3\xA9 \xE6\xBC\xA2\xF0\x9F\x98\x80.txt");
    // The first payload is 1 when a path was taken, the second is the number of files dropped.
    EXPECT_EQ(record().first_payload, 1U);
    EXPECT_EQ(record().second_payload, 1U);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(file_drop));

    // The longest path that is taken, 32767 units without its NUL. One unit more is refused in the
    // next test.
    const std::wstring longest(32767, L'p');
    deliver(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({longest})), 0);
    EXPECT_EQ(record().dropped_path, std::string(32767, 'p'));
    EXPECT_EQ(record().first_payload, 1U);
}

TEST_F(drop_input_test, SeveralFilesRecordTheCountAndNoPath) {
    // Leaves a path behind first, so the empty one below shows that a drop of several files clears
    // it.
    deliver(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({L"C:\\a.txt"})), 0);
    const std::uint64_t sequence = record().last_sequence;
    deliver(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({L"C:\\a.txt", L"C:\\b.txt"})), 0);
    EXPECT_EQ(record().dropped_path, "");
    EXPECT_EQ(record().first_payload, 0U);
    EXPECT_EQ(record().second_payload, 2U);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(file_drop));
    // A drop without a usable path is still an event with a number of its own, so it can be
    // noticed.
    EXPECT_GT(record().last_sequence, sequence);

    // A name too long to be a path is not taken either.
    deliver(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({std::wstring(32768, L'p')})), 0);
    EXPECT_EQ(record().dropped_path, "");
    EXPECT_EQ(record().first_payload, 0U);
    // The file is counted although its name was refused: one file, no path.
    EXPECT_EQ(record().second_payload, 1U);
}

}  // namespace
}  // namespace orvo
