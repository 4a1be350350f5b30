// The window procedure on real windows under Wine: the custom frame's hit
// test, caption buttons and border drag driven by real mouse input, and the
// messages whose state the procedure records; the hit test and resize
// cursors of a record without a window.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <utility>

#include "core/frame_geometry.h"
#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/window_registry.h"
#include "support/window_test_support.h"
#include "window/custom_frame.h"

namespace orvo {
namespace {

using namespace std::chrono_literals;
using test::client_size_of;
using test::pump_until;
using test::window_size_of;

// The mouse is driven with real input, whose button state belongs to the whole session and not to
// one window, so each test has to leave the button up for the next.
class WindowProcTest : public test::fresh_window_test {
protected:
    void TearDown() override {
        // Needed when an ASSERT ends a test between press and release. It comes before the base
        // class's teardown, so the release is made first.
        press_left_release_if_held();
        fresh_window_test::TearDown();
    }

    static void press_left_release_if_held() {
        // The high bit of the result means that the key is down, which makes the SHORT negative.
        // Without the check a release would be injected after every test, pressed or not.
        if (GetAsyncKeyState(VK_LBUTTON) < 0) {
            test::press_left(false);
        }
    }

    // At a client width of 1000, 20 from the right is x = 980, the close button; 70 is 930,
    // maximize; 115 is 885, minimize. The width is read at each call, so the point stays on its
    // button after the window has been resized.
    POINT button_point(std::int32_t from_right) const { return POINT{record_->client_width - from_right, 20}; }
};

TEST_F(WindowProcTest, HitTestMessageAnswersCaptionOrClientInsideAndTheSystemsAnswerOutside) {
    // In a client area of 1000 by 700 the last point inside is (999, 699), and x = 1000 already
    // belongs to the system's border. The resize edge at (3, 300) and the buttons answer HTCLIENT,
    // so a press there arrives as an ordinary client message, which the procedure turns into a
    // drag or a button action.
    const struct {
        POINT client;
        LRESULT hit;
    } cases[] = {
        {{200, 20}, HTCAPTION},
        {{20, 40}, HTCAPTION},
        {{980, 20}, HTCLIENT},
        {{930, 20}, HTCLIENT},
        {{880, 20}, HTCLIENT},
        {{3, 300}, HTCLIENT},
        {{500, 3}, HTCLIENT},
        {{500, 400}, HTCLIENT},
        {{860, 45}, HTCLIENT},
        {{999, 300}, HTCLIENT},
        {{0, 0}, HTCLIENT},
        {{999, 699}, HTCLIENT},
        // The standard frame around the client area: its borders, its caption
        // and the caption's close button answer as the system decides.
        {{-2, 300}, HTLEFT},
        {{1000, 300}, HTRIGHT},
        {{500, 700}, HTBOTTOM},
        {{300, -10}, HTCAPTION},
        {{993, -11}, HTCLOSE},
        {{-2, -10}, HTTOPLEFT},
        {{1001, 701}, HTBOTTOMRIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.x) + ", " + std::to_string(c.client.y));
        // WM_NCHITTEST carries screen coordinates, so the client points of the table are converted
        // first.
        const LPARAM point = test::point_lparam(test::client_to_screen(window_, c.client.x, c.client.y));
        const LRESULT hit = SendMessageW(window_, WM_NCHITTEST, 0, point);
        EXPECT_EQ(hit, c.hit);
        const bool outside = c.client.x < 0 || c.client.y < 0 || c.client.x >= 1000 || c.client.y >= 700;
        if (outside) {
            // Calls the default procedure for the same point, so the answer is compared with the
            // system's own as well as with the table.
            EXPECT_EQ(hit, DefWindowProcW(window_, WM_NCHITTEST, 0, point));
        }
    }

    // Without the custom frame the default answer stands.
    record_->custom_frame = 0;
    // The same point answered HTCAPTION above, while the custom frame was on.
    const LPARAM client_middle = test::point_lparam(test::client_to_screen(window_, 200, 20));
    EXPECT_EQ(SendMessageW(window_, WM_NCHITTEST, 0, client_middle),
              DefWindowProcW(window_, WM_NCHITTEST, 0, client_middle));
}

TEST_F(WindowProcTest, CloseButtonActsOnRelease) {
    test::move_mouse_to(test::client_to_screen(window_, button_point(20).x, button_point(20).y));
    test::press_left(true);
    EXPECT_TRUE(IsWindowOpen()) << "the press alone closed the window";
    // The press takes the capture so that the release reaches this window wherever the cursor is
    // by then.
    EXPECT_EQ(GetCapture(), window_);
    test::press_left(false);
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(record_->close_requested, 1);
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowProcTest, ReleaseOnTheCloseButtonClosesWhereverThePressWas) {
    // Pressed in the middle of the client area and released on the close button. The release point
    // alone decides; the procedure does not ask where the press was.
    test::click_client(window_, POINT{500, 400}, button_point(20));
    EXPECT_FALSE(IsWindowOpen());
}

TEST_F(WindowProcTest, PressOnAButtonReleasedElsewhereDoesNothing) {
    // Close, maximize and minimize in turn, each pressed and then released in the middle of the
    // client area.
    for (const std::int32_t from_right : {20, 70, 115}) {
        SCOPED_TRACE(from_right);
        test::click_client(window_, button_point(from_right), POINT{500, 400});
        // The capture taken by the press has to be given back even though no button acted.
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(IsWindowOpen());
        EXPECT_FALSE(IsZoomed(window_));
        EXPECT_FALSE(IsIconic(window_));
        EXPECT_EQ(record_->close_requested, 0);
    }
}

TEST_F(WindowProcTest, CursorShapeFollowsTheFrame) {
    const struct {
        POINT client;
        LPCWSTR shape;  // null: the default procedure answers
    } cases[] = {
        {{980, 20}, IDC_ARROW},     {{930, 20}, IDC_ARROW},   {{880, 20}, IDC_ARROW},   {{3, 300}, IDC_SIZEWE},
        {{996, 300}, IDC_SIZEWE},   {{500, 3}, IDC_SIZENS},   {{500, 696}, IDC_SIZENS}, {{3, 3}, IDC_SIZENWSE},
        {{996, 696}, IDC_SIZENWSE}, {{996, 3}, IDC_SIZENESW}, {{3, 696}, IDC_SIZENESW}, {{200, 20}, nullptr},
        {{500, 400}, nullptr},
    };
    // WM_SETCURSOR carries the hit code in the low word and the mouse message that caused it in
    // the high word.
    const LPARAM over_client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const auto wparam = reinterpret_cast<WPARAM>(window_);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.x) + ", " + std::to_string(c.client.y));
        // The message holds no position, so the real cursor has to stand on the point being asked
        // about.
        test::move_mouse_to(test::client_to_screen(window_, c.client.x, c.client.y));
        // Clears the shape left by the preceding case; otherwise two neighbouring cases with the
        // same shape would pass even if nothing had been set.
        SetCursor(nullptr);
        const LRESULT result = SendMessageW(window_, WM_SETCURSOR, wparam, over_client);
        if (c.shape != nullptr) {
            // Returning 1 ends the handling of the message, so nothing after the procedure
            // replaces the shape.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.shape));
        } else {
            EXPECT_EQ(result, DefWindowProcW(window_, WM_SETCURSOR, wparam, over_client));
        }
    }
    // Outside the client hit code the frame has no say.
    test::move_mouse_to(test::client_to_screen(window_, 3, 300));
    // The cursor stands where HTCLIENT gave IDC_SIZEWE above. Only the hit code in the message
    // differs, so this shows that the code is looked at before the position.
    const LPARAM over_border = MAKELPARAM(HTLEFT, WM_MOUSEMOVE);
    EXPECT_EQ(SendMessageW(window_, WM_SETCURSOR, wparam, over_border),
              DefWindowProcW(window_, WM_SETCURSOR, wparam, over_border));
}

TEST_F(WindowProcTest, MaximizeButtonTogglesMaximizeAndRestore) {
    test::click_client(window_, button_point(70), button_point(70));
    ASSERT_TRUE(pump_until([&] { return IsZoomed(window_) != FALSE; }));
    // The maximized width depends on the screen, so it is only required to exceed 1000 and to
    // agree with the window's real client size.
    EXPECT_GT(record_->client_width, 1000);
    EXPECT_EQ(record_->client_width, client_size_of(window_).cx);
    EXPECT_TRUE(IsWindowOpen());

    // The buttons follow the new right edge.
    test::click_client(window_, button_point(70), button_point(70));
    // button_point used the maximized width for this click; a point worked out from 1000 would no
    // longer be on the button.
    ASSERT_TRUE(pump_until([&] { return IsZoomed(window_) == FALSE; }));
    EXPECT_EQ(client_size_of(window_).cx, 1000);
    EXPECT_EQ(client_size_of(window_).cy, 700);
    EXPECT_EQ(record_->client_width, 1000);
    EXPECT_EQ(record_->client_height, 700);
}

TEST_F(WindowProcTest, MinimizeButtonMinimizes) {
    test::click_client(window_, button_point(115), button_point(115));
    ASSERT_TRUE(pump_until([&] { return IsIconic(window_) != FALSE; }));
    EXPECT_EQ(record_->minimized, 1);
    // A minimized window still counts as open: only the minimized flag changes, not the open one.
    EXPECT_TRUE(IsWindowOpen());
}

TEST_F(WindowProcTest, DragFromAnEdgeResizesAndStopsAtTheMinimum) {
    RECT start{};
    GetWindowRect(window_, &start);
    // The drag changes the outer window's size, so the expected widths are worked out from the
    // window rectangle and not from the client area.
    const LONG start_width = start.right - start.left;

    // The right edge follows the cursor...
    const POINT edge = test::client_to_screen(window_, record_->client_width - 3, 300);
    // The press is 3 pixels inside the client area, within the frame's own resize edge and not on
    // the system's border.
    test::move_mouse_to(edge);
    test::press_left(true);
    EXPECT_EQ(record_->resizing, 1);
    EXPECT_EQ(record_->resize_hit_code, static_cast<std::uint32_t>(HTRIGHT));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    test::move_mouse_to(POINT{edge.x - 40, edge.y + 25});
    // The width changes by exactly the 40 pixels the cursor moved, so the 3 pixels between the
    // cursor and the edge are kept through the drag. The 25 pixels downwards do nothing, because
    // HTRIGHT moves one side only.
    EXPECT_EQ(window_size_of(window_).cx, start_width - 40);
    EXPECT_EQ(window_size_of(window_).cy, start.bottom - start.top);
    EXPECT_EQ(record_->client_width, client_size_of(window_).cx);

    // ...until the window is 320 wide, where it stays with its left edge fixed.
    test::move_mouse_to(POINT{0, edge.y});
    RECT held{};
    GetWindowRect(window_, &held);
    EXPECT_EQ(held.right - held.left, minimum_window_width);
    // The cursor is now at the left of the screen, but the right edge stops at left + 320 and does
    // not push the window along.
    EXPECT_EQ(held.left, start.left);
    test::press_left(false);
    EXPECT_EQ(record_->resizing, 0);
    EXPECT_EQ(record_->resize_hit_code, 0u);

    // A corner drag holds both sides; the edges that moved give way.
    const POINT corner = test::client_to_screen(window_, 3, record_->client_height - 3);
    test::move_mouse_to(corner);
    test::press_left(true);
    EXPECT_EQ(record_->resize_hit_code, static_cast<std::uint32_t>(HTBOTTOMLEFT));
    // The opposite corner of the screen asks for far less than the minimum in both directions at
    // once.
    test::move_mouse_to(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, 0});
    RECT corner_held{};
    GetWindowRect(window_, &corner_held);
    // With HTBOTTOMLEFT the left and bottom edges move, so right and top stay fixed and the
    // minimum is measured from them: left ends at right - 320.
    EXPECT_EQ(corner_held.right, held.right);
    EXPECT_EQ(corner_held.top, held.top);
    EXPECT_EQ(corner_held.right - corner_held.left, minimum_window_width);
    EXPECT_EQ(corner_held.bottom - corner_held.top, minimum_window_height);
    test::press_left(false);
    EXPECT_EQ(record_->resizing, 0);
    EXPECT_TRUE(IsWindowOpen());
}

TEST_F(WindowProcTest, AltF4ClosesTheWindowAndOtherSystemKeysOnlyRecord) {
    // Bit 29 of a key message's lParam says that Alt is held down.
    constexpr LPARAM alt_down = LPARAM{1} << 29;
    // Bits 30 and 31, the earlier state and the transition, are both set in a key-up message; 3
    // shifted by 30 sets the two together.
    constexpr LPARAM released = LPARAM{3} << 30;
    // Alt alone and F10 would enter the menu mode of the default procedure.
    for (const WPARAM key : {WPARAM{VK_MENU}, WPARAM{VK_F10}}) {
        SCOPED_TRACE(key);
        // F10 arrives as a system key without Alt, so its bit 29 stays clear. The 1 added in the
        // messages below is the repeat count in the low word.
        const LPARAM alt = key == VK_MENU ? alt_down : 0;
        PostMessageW(window_, WM_SYSKEYDOWN, key, alt | 1);
        PostMessageW(window_, WM_SYSKEYUP, key, alt | released | 1);
        // Waits long enough for a menu mode to show, since the checks below are that nothing
        // happened.
        test::pump_for(100ms);
        EXPECT_EQ(record_->first_presses[key], 1);
        EXPECT_EQ(record_->last_kind, static_cast<std::uint64_t>(key_up));
        EXPECT_TRUE(IsWindowOpen());
        EXPECT_EQ(record_->close_requested, 0);
        EXPECT_TRUE(IsWindowVisible(window_));
        EXPECT_EQ(GetForegroundWindow(), window_);
    }

    // Alt+F4 is recorded and then closes through the system's own command.
    // The default procedure only posts its command, so the record is seen first.
    EXPECT_EQ(SendMessageW(window_, WM_SYSKEYDOWN, VK_F4, alt_down | 1), 0);
    EXPECT_EQ(record_->last_kind, static_cast<std::uint64_t>(key_down));
    EXPECT_EQ(record_->first_payload, static_cast<std::uint64_t>(VK_F4));
    // Has to be read before the pump below: the close it dispatches clears the counted presses.
    EXPECT_EQ(record_->first_presses[VK_F4], 1);
    test::pump_for(100ms);
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(record_->close_requested, 1);
    EXPECT_FALSE(IsWindowVisible(window_));
}

TEST_F(WindowProcTest, LosingFocusEndsCompositionAndForgetsPresses) {
    // Composition and presses are set by hand, so the test needs no input method to have something
    // that the loss of focus ends.
    record_->composing = 1;
    record_->composition_text = "ka";
    record_->first_presses['R'] = 3;
    const std::uint64_t counter = record_->composition_change_counter;
    SendMessageW(window_, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(record_->focused, 0);
    EXPECT_EQ(record_->composing, 0);
    EXPECT_TRUE(record_->composition_text.empty());
    // Ending the composition clears the flag and the text together and counts as one change, not
    // two.
    EXPECT_EQ(record_->composition_change_counter, counter + 1);
    EXPECT_EQ(record_->first_presses['R'], 0);

    SendMessageW(window_, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(record_->focused, 1);
}

TEST_F(WindowProcTest, MoveAndSizeMessagesSetTheGeometry) {
    // Negative positions occur left of or above the primary monitor. The message packs 16 bits
    // each, so -5 travels as 0xFFFB and would come out as 65531 if the word were not read as
    // signed.
    EXPECT_EQ(SendMessageW(window_, WM_MOVE, 0, MAKELPARAM(-5, -7)), 0);
    EXPECT_EQ(record_->window_x, -5);
    EXPECT_EQ(record_->window_y, -7);
    EXPECT_EQ(record_->monitor_number, 1);

    const std::uint64_t sequence = record_->last_sequence;
    // Minimizing reports a client size of 0 by 0, which the record stores as 1 by 1, so neither
    // side of the stored size becomes zero.
    EXPECT_EQ(SendMessageW(window_, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0)), 0);
    EXPECT_EQ(record_->client_width, 1);
    EXPECT_EQ(record_->client_height, 1);
    EXPECT_EQ(record_->minimized, 1);
    EXPECT_GT(record_->last_sequence, sequence);

    // The message is sent without resizing the real window, so the record takes its size from the
    // message and not from the window.
    EXPECT_EQ(SendMessageW(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480)), 0);
    EXPECT_EQ(record_->client_width, 640);
    EXPECT_EQ(record_->client_height, 480);
    EXPECT_EQ(record_->minimized, 0);
}

TEST_F(WindowProcTest, CaptureLossEndsAResize) {
    // Puts the record into the middle of a drag without using the mouse, so the capture message is
    // the only thing that can end it.
    record_->resizing = 1;
    record_->resize_hit_code = HTRIGHT;
    EXPECT_EQ(SendMessageW(window_, WM_CAPTURECHANGED, 0, 0), 0);
    EXPECT_EQ(record_->resizing, 0);
    EXPECT_EQ(record_->resize_hit_code, 0u);
    EXPECT_EQ(record_->last_kind, static_cast<std::uint64_t>(pointer_capture_lost));
}

TEST_F(WindowProcTest, DestroyedFromOutsideTheWindowIsGone) {
    const std::uint64_t sequence = record_->last_sequence;
    // DestroyWindow sends its messages before it returns, so the record can be checked at once,
    // without pumping.
    ASSERT_TRUE(DestroyWindow(window_));
    EXPECT_EQ(record_->window, nullptr);
    EXPECT_EQ(record_->open, 0);
    EXPECT_EQ(record_->visible, 0);
    EXPECT_EQ(record_->focused, 0);
    EXPECT_GT(record_->last_sequence, sequence);
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(current_window(), nullptr);
    EXPECT_THROW(EndFrame(), kesh_runtime_exception);
    // The canvas is still released in order afterwards.
    CloseAllWindows();
    // The context and device context are released by the teardown, not by the destruction of the
    // window, so CloseAllWindows has to deal with a record whose window is already null.
    EXPECT_EQ(record_->gl_context, nullptr);
    EXPECT_EQ(record_->device_context, nullptr);
}

TEST_F(WindowProcTest, FixedAnswersOfTheTable) {
    EXPECT_EQ(SendMessageW(window_, WM_ERASEBKGND, 0, 0), 1);
    // UNICODE_NOCHAR is no character but a question whether the window takes WM_UNICHAR; 1 says
    // that it does. A real character, as below, is answered with 0.
    EXPECT_EQ(SendMessageW(window_, WM_UNICHAR, UNICODE_NOCHAR, 0), 1);
    EXPECT_EQ(SendMessageW(window_, WM_UNICHAR, 'a', 0), 0);
    EXPECT_EQ(SendMessageW(window_, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0), 1);
    // A non-zero answer agrees to the end of the session.
    EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP), 1);
    // The visible flag follows the message's wParam; the window itself is neither hidden nor shown
    // by a message sent this way.
    EXPECT_EQ(SendMessageW(window_, WM_SHOWWINDOW, FALSE, 0), 0);
    EXPECT_EQ(record_->visible, 0);
    EXPECT_EQ(SendMessageW(window_, WM_SHOWWINDOW, TRUE, 0), 0);
    EXPECT_EQ(record_->visible, 1);
}

TEST(FrameHitTest, WithoutCaptionButtonsTheCornerIsClientOrCaption) {
    // The hit test works from the record's fields alone, so no window is opened, and the client
    // size has to be filled in by hand.
    auto record = make_window_record();
    record->client_width = 1000;
    record->client_height = 700;
    record->caption_buttons = 0;
    // Even without its buttons the right part of the caption stays client: x = 970 and x = 860 do
    // not drag the window, while x = 847, which is 153 from the right edge, does.
    EXPECT_EQ(frame_hit_test(*record, 970, 20), HTCLIENT);
    EXPECT_EQ(frame_hit_test(*record, 860, 20), HTCLIENT);
    EXPECT_EQ(frame_hit_test(*record, 847, 20), HTCAPTION);
    // y = 20 lies in the height of the caption as well, so the border has to be tested before the
    // caption.
    EXPECT_EQ(frame_hit_test(*record, 5, 20), HTLEFT);
}

TEST(ResizeCursor, MatchesEachBorder) {
    // Opposite sides and opposite corners share a shape, and a hit code that is no resize border
    // falls back to the arrow.
    const std::pair<std::uint32_t, LPCWSTR> cases[] = {
        {HTLEFT, IDC_SIZEWE},       {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
        {HTBOTTOM, IDC_SIZENS},     {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
        {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW}, {HTCLIENT, IDC_ARROW},
        {HTCAPTION, IDC_ARROW},     {HTCLOSE, IDC_ARROW},
    };
    for (const auto& [hit, shape] : cases) {
        EXPECT_EQ(resize_cursor(hit), LoadCursorW(nullptr, shape)) << "hit " << hit;
    }
}

}  // namespace
}  // namespace orvo
