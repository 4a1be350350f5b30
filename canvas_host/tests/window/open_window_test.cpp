// Bring-up and teardown of real canvas windows under Wine: size, class,
// title, ids, reactivation, the sRGB flags against the context, WM_CLOSE,
// ordered teardown and the limit of sixteen windows per process.
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/window_registry.h"
#include "support/window_test_support.h"
#include "window/pixel_format.h"
#include "window/window_proc.h"

namespace orvo {
namespace {

using test::canvas_windows_of_thread;
using test::class_name_of;
using test::client_size_of;
using test::title_of;

// Tests in this program share one process and therefore its sixteen window
// ids; each starts and ends with every window closed.
class OpenWindowTest : public ::testing::Test {
protected:
    // Closes what a failed ASSERT left open. The ids stay used, so the next test goes on counting
    // from where this one stopped.
    void TearDown() override { CloseAllWindows(); }

    // Lets OpenWindow create a further window while others stay open.
    static window_record& open_another(const std::string& title) {
        // A current_id of 0 leaves OpenWindow nothing to reactivate, so it makes a new window; the
        // records of the open ones stay in the registry, reachable by id.
        window_registry().current_id = 0;
        OpenWindow(title);
        // The reference stays good after the window is closed, because records are kept until the
        // program exits. An id must still be left: once sixteen are used OpenWindow returns
        // without a current window.
        return *current_window();
    }
};

TEST_F(OpenWindowTest, OpensTheCanvasWindowAndReactivatesIt) {
    auto& registry = window_registry();
    // Holds only if no window was opened in this process before, so this test has to run first.
    // The ids checked below, 1 and then 2, follow from it.
    ASSERT_EQ(registry.next_id, 1);
    OpenWindow("Tarnel / Orvo Minesweeper");

    window_record* record = find_window(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(current_window(), record);
    EXPECT_EQ(registry.current_id, 1);
    EXPECT_EQ(registry.active_id, 1);
    EXPECT_EQ(registry.next_id, 2);
    EXPECT_EQ(record->id, 1);

    const HWND window = record->window;
    ASSERT_NE(window, nullptr);
    EXPECT_NE(record->device_context, nullptr);
    EXPECT_NE(record->gl_context, nullptr);
    EXPECT_EQ(class_name_of(window), L"orvo_window_input_canvas_window");
    EXPECT_EQ(title_of(window), L"Tarnel / Orvo Minesweeper");
    const SIZE client = client_size_of(window);
    // The size is that of the client area; the outer window is larger by the standard frame.
    EXPECT_EQ(client.cx, 1000);
    EXPECT_EQ(client.cy, 700);
    EXPECT_EQ(record->client_width, 1000);
    EXPECT_EQ(record->client_height, 700);
    EXPECT_EQ(record->open, 1);
    EXPECT_EQ(record->visible, 1);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(record->custom_frame, 1);
    EXPECT_EQ(record->caption_buttons, 1);
    EXPECT_EQ(record->parent_id, 0);
    EXPECT_EQ(record->translucent, 0);
    EXPECT_EQ(find_window_by_handle(window), record);
    EXPECT_TRUE(IsWindowOpen());

    // With no window manager the new window takes the foreground and focus.
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(record->focused, 1);

    // The last move message placed the client area.
    const POINT origin = test::client_to_screen(window, 0, 0);
    EXPECT_EQ(record->window_x, origin.x);
    EXPECT_EQ(record->window_y, origin.y);
    // The scale is a percentage, and adding 48, half of 96, rounds it to the nearest whole number.
    // At 96 dpi it is 9648 / 96 = 100; at 110 dpi it is 11048 / 96 = 115, where plain division
    // would give 114.
    EXPECT_EQ(record->dpi_scale, static_cast<std::int32_t>((GetDpiForWindow(window) * 100 + 48) / 96));
    ASSERT_EQ(registry.monitors.size(), 1u);
    EXPECT_EQ(registry.monitors[0], MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    // Monitor numbers count from 1, so entry 0 of the list is monitor 1.
    EXPECT_EQ(record->monitor_number, 1);

    for (const font_face& face : record->fonts) {
        EXPECT_NE(face.font, nullptr);
        EXPECT_NE(face.list_base, 0u);
    }

    // The flags say what the context really does.
    EXPECT_EQ(wglGetCurrentContext(), record->gl_context);
    // Compares flag and context in both directions without demanding that sRGB is on, so the test
    // also holds where the legacy format had to serve.
    EXPECT_EQ(record->srgb_output_active != 0, glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE);
    EXPECT_EQ(record->srgb_framebuffer != 0,
              check_srgb_pixel_format(record->device_context, GetPixelFormat(record->device_context)));
    // One direction only: active output needs an sRGB framebuffer, but a framebuffer may have it
    // without the output being active.
    if (record->srgb_output_active != 0) {
        EXPECT_EQ(record->srgb_framebuffer, 1);
    }

    // A second call only reactivates: same record, same title, context current again.
    wglMakeCurrent(nullptr, nullptr);
    // Together with the context released above, this gives the second call something to restore.
    // current_id is left as it is, and that is what makes OpenWindow reactivate and not create.
    registry.active_id = 0;
    OpenWindow("Another title");
    EXPECT_EQ(registry.next_id, 2);
    EXPECT_EQ(registry.windows.size(), 1u);
    EXPECT_EQ(registry.active_id, 1);
    EXPECT_EQ(wglGetCurrentContext(), record->gl_context);
    EXPECT_EQ(title_of(window), L"Tarnel / Orvo Minesweeper");

    EXPECT_EQ(&require_open_window("BeginFrame"), record);
}

TEST_F(OpenWindowTest, CloseMessageHidesTheWindowAndEndsItsUse) {
    window_record& record = open_another("closing");
    // Copied because the teardown sets record.window to null, and the handle is still needed
    // afterwards to ask whether the window is gone.
    const HWND window = record.window;
    const std::uint64_t sequence = record.last_sequence;
    // Set by hand so that the clearing shows. For letters the virtual key code equals the
    // capital's character code, so 'R' is a valid index.
    record.first_presses['R'] = 2;

    // Posted, not sent: the message waits in the queue until IsWindowOpen dispatches it, and the
    // same call already reports the window as closed.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowOpen());

    EXPECT_EQ(record.open, 0);
    EXPECT_EQ(record.visible, 0);
    EXPECT_EQ(record.close_requested, 1);
    EXPECT_EQ(record.first_presses['R'], 0);
    EXPECT_GT(record.last_sequence, sequence);
    EXPECT_FALSE(IsWindowVisible(window));
    // Only hidden: the window and its canvas still exist.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(record.window, window);
    EXPECT_NE(record.device_context, nullptr);
    EXPECT_NE(record.gl_context, nullptr);
    EXPECT_EQ(current_window(), nullptr);
    test::expect_not_open_failure([] { BeginFrame(); }, "BeginFrame");

    CloseAllWindows();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(record.window, nullptr);
    EXPECT_EQ(record.device_context, nullptr);
    EXPECT_EQ(record.gl_context, nullptr);
    EXPECT_EQ(record.close_requested, 0);
    EXPECT_EQ(record.client_width, 0);
    EXPECT_EQ(record.client_height, 0);
    EXPECT_EQ(find_window(record.id), &record);  // the record stays until exit
}

TEST_F(OpenWindowTest, BuildsTenSegoeUiFacesInTheirOrder) {
    const window_record& record = open_another("fonts");
    // Sizes go up in pairs, regular before bold, so the index is twice the size's place plus one
    // for bold: index 5 is the third size in bold, {15, 700}.
    const struct {
        LONG height;
        LONG weight;
    } faces[font_face_count] = {
        {12, 400}, {12, 700}, {13, 400}, {13, 700}, {15, 400}, {15, 700}, {20, 400}, {20, 700}, {28, 400}, {28, 700},
    };
    for (int i = 0; i < font_face_count; ++i) {
        SCOPED_TRACE(i);
        const font_face& face = record.fonts[static_cast<std::size_t>(i)];
        ASSERT_NE(face.font, nullptr);
        EXPECT_NE(face.list_base, 0u);
        LOGFONTW font{};
        // GetObjectW returns the number of bytes it stored; anything but the full size would leave
        // fields below unfilled.
        ASSERT_EQ(GetObjectW(face.font, sizeof(font), &font), static_cast<int>(sizeof(font)));
        // A negative lfHeight asks for the height of the characters and a positive one for the
        // height of the cell, so 15 has to arrive as -15.
        EXPECT_EQ(font.lfHeight, -faces[i].height);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfWeight, faces[i].weight);
        EXPECT_EQ(font.lfItalic, 0);
        EXPECT_EQ(font.lfUnderline, 0);
        EXPECT_EQ(font.lfStrikeOut, 0);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfOutPrecision, OUT_TT_PRECIS);
        EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Segoe UI");
        // The 96 lists of the characters 32..127 are all there.
        EXPECT_EQ(glIsList(face.list_base), GL_TRUE);
        // The last list is at 127 - 32 = 95 from the base; in the same way 'A', 65, is at 33.
        // glIsList asks the current context, which is the one of the window just opened.
        EXPECT_EQ(glIsList(face.list_base + 95), GL_TRUE);
    }
}

TEST_F(OpenWindowTest, RegistersBothClassesAndAcceptsDroppedFiles) {
    const window_record& record = open_another("classes");
    const HINSTANCE module = GetModuleHandleW(nullptr);
    // LoadCursorW gives the same shared handle for a system cursor at every call, so handles can
    // be compared directly.
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);

    WNDCLASSEXW opaque{};
    // GetClassInfoExW needs the size filled in before the call.
    opaque.cbSize = sizeof(opaque);
    ASSERT_TRUE(GetClassInfoExW(module, L"orvo_window_input_canvas_window", &opaque));
    // CS_OWNDC gives the window a device context of its own for its whole life, which lets the
    // record keep one handle together with the pixel format set on it.
    EXPECT_EQ(opaque.style, static_cast<UINT>(CS_OWNDC));
    EXPECT_EQ(opaque.lpfnWndProc, window_proc);
    EXPECT_EQ(opaque.hCursor, arrow);
    LOGBRUSH brush{};
    ASSERT_NE(opaque.hbrBackground, nullptr);
    ASSERT_EQ(GetObjectW(opaque.hbrBackground, sizeof(brush), &brush), static_cast<int>(sizeof(brush)));
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(brush.lbColor, RGB(10, 11, 13));

    WNDCLASSEXW translucent{};
    translucent.cbSize = sizeof(translucent);
    // No translucent window has been opened here, so finding the class shows that opening an
    // ordinary window registers both.
    ASSERT_TRUE(GetClassInfoExW(module, L"orvo_window_input_canvas_translucent_window", &translucent));
    EXPECT_EQ(translucent.style, 0u);
    EXPECT_EQ(translucent.lpfnWndProc, window_proc);
    EXPECT_EQ(translucent.hCursor, arrow);
    EXPECT_EQ(translucent.hbrBackground, nullptr);

    const LONG style = GetWindowLongW(record.window, GWL_STYLE);
    // The style is a group of bits, so the whole mask is compared; a test for non-zero would pass
    // with a single one of them. Other bits, such as WS_VISIBLE, are masked out.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    const LONG ex_style = GetWindowLongW(record.window, GWL_EXSTYLE);
    EXPECT_NE(ex_style & WS_EX_APPWINDOW, 0);
    EXPECT_NE(ex_style & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(GetParent(record.window), nullptr);
}

// Leaves nothing in the thread's queue.
void drain_queue() {
    MSG message{};
    // A null window takes messages for every window of the thread and also those posted to the
    // thread itself. The loop goes on until the queue is empty, so messages posted during a
    // dispatch are taken too.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

TEST_F(OpenWindowTest, IsWindowOpenDispatchesAtMost32MessagesFirst) {
    window_record& record = open_another("pump");
    // Messages left over from the bring-up would use up part of the 32 and spoil the counts below.
    drain_queue();
    // Each WM_SHOWWINDOW the procedure handles stamps one event.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(PostMessageW(record.window, WM_SHOWWINDOW, TRUE, 0));
    }
    // Taken once, so the differences add up through the test: 32 after the first call, 40 after
    // the second with the remaining 8, and 41 after the message behind WM_QUIT.
    const std::uint64_t before = window_registry().event_sequence;
    EXPECT_TRUE(IsWindowOpen());
    EXPECT_EQ(window_registry().event_sequence - before, 32u);
    EXPECT_TRUE(IsWindowOpen());
    EXPECT_EQ(window_registry().event_sequence - before, 40u);

    // WM_QUIT is dispatched like any other message: the close behind it is seen.
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0));
    // Only this message raises the count, from 40 to 41: WM_QUIT was posted to the thread, belongs
    // to no window and so reaches no window procedure.
    ASSERT_TRUE(PostMessageW(record.window, WM_SHOWWINDOW, TRUE, 0));
    EXPECT_TRUE(IsWindowOpen());
    EXPECT_EQ(window_registry().event_sequence - before, 41u);

    // A close waiting behind 32 other messages is seen one call later.
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(PostMessageW(record.window, WM_SHOWWINDOW, TRUE, 0));
    }
    // The 33rd message in the queue. The first call spends its 32 on the messages before it and
    // still answers true.
    ASSERT_TRUE(PostMessageW(record.window, WM_CLOSE, 0, 0));
    EXPECT_TRUE(IsWindowOpen());
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(record.close_requested, 1);
}

// Logs the order of destruction into the list the window's user data names,
// then lets the canvas procedure do its work.
LRESULT CALLBACK logging_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // The user data must point at the list before this procedure is installed, and the list
        // must live until the window is destroyed.
        reinterpret_cast<std::vector<HWND>*>(GetWindowLongPtrW(window, GWLP_USERDATA))->push_back(window);
    }
    return CallWindowProcW(window_proc, window, message, wParam, lParam);
}

TEST_F(OpenWindowTest, CloseAllWindowsClosesChildrenFirstThenByAscendingId) {
    window_record& first = open_another("first");
    window_record& second = open_another("second");
    window_record& third = open_another("third");
    ASSERT_LT(first.id, second.id);
    ASSERT_LT(second.id, third.id);
    // The third stands as a child of the first, which the program itself never makes.
    third.parent_id = first.id;

    // Declared in the test's own scope, so it is still there when CloseAllWindows destroys the
    // windows that point at it.
    std::vector<HWND> order;
    // The handles are copied because the records lose theirs in the teardown, and the order can
    // only be checked afterwards.
    const std::vector<HWND> windows{first.window, second.window, third.window};
    for (const HWND window : windows) {
        // The user data goes in first, so the new procedure never sees a window without its list.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&order));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(logging_procedure));
    }

    CloseAllWindows();

    // The third goes first as a child of the first, then the first and the second by id. Closing
    // by id alone would give first, second, third.
    EXPECT_EQ(order, (std::vector<HWND>{windows[2], windows[0], windows[1]}));
    EXPECT_EQ(window_registry().current_id, 0);
    EXPECT_EQ(window_registry().active_id, 0);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(canvas_windows_of_thread(), 0);
    for (const window_record* record : {&first, &second, &third}) {
        EXPECT_EQ(record->open, 0);
        EXPECT_EQ(record->window, nullptr);
        EXPECT_EQ(record->gl_context, nullptr);
        EXPECT_EQ(record->device_context, nullptr);
        for (const font_face& face : record->fonts) {
            EXPECT_EQ(face.font, nullptr);
            EXPECT_EQ(face.list_base, 0u);
        }
    }
}

TEST_F(OpenWindowTest, TitleIsConvertedFromUtf8AndInvalidUtf8GivesNone) {
    // The first literal is split after \x9c because a hex escape takes every hex digit that
    // follows, and the "be" of "ber" would be read as part of it. The invalid cases are bytes that
    // UTF-8 never uses and a three-byte character cut after two; either empties the whole title,
    // not just the bad part.
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"Tarnel \xc3\x9c"
         "ber \xe2\x9c\x93",
         L"Tarnel \u00dcber \u2713"},
        {"bad \xff\xfe title", L""},
        {"cut \xe2\x9c", L""},
        {"", L""},
    };
    // Uses up four ids of the sixteen, one for each case, since a closed window does not give its
    // id back.
    for (const auto& c : cases) {
        window_record& record = open_another(c.utf8);
        EXPECT_EQ(title_of(record.window), c.wide) << c.utf8;
        // A title that cannot be converted does not stop the window from opening.
        EXPECT_EQ(record.open, 1);
        CloseAllWindows();
    }
}

// Runs last: it uses up the process's window ids.
TEST_F(OpenWindowTest, SixteenWindowsAtMost) {
    auto& registry = window_registry();
    // Goes on from the ids already used. With this file's tests run alone in their order that is 1
    // + 1 + 1 + 1 + 1 + 3 + 4 = 12, so the loop starts at 13 and opens four windows.
    while (registry.next_id <= 16) {
        const std::int32_t id = registry.next_id;
        OpenWindow("window");
        ASSERT_NE(find_window(id), nullptr);
        EXPECT_TRUE(IsWindowOpen());
        // Never more than one window is open here, so the limit counts the ids handed out and not
        // the windows open together. Closing also clears current_id, without which the next
        // OpenWindow would reactivate and next_id would not move.
        CloseAllWindows();
    }
    EXPECT_EQ(registry.next_id, 17);
    EXPECT_EQ(registry.windows.size(), 16u);

    // Reaching the limit is no error, unlike a failed bring-up, which throws: the call returns and
    // leaves ids, records and windows as they were.
    EXPECT_NO_THROW(OpenWindow("seventeenth"));
    EXPECT_EQ(registry.next_id, 17);
    EXPECT_EQ(registry.windows.size(), 16u);
    EXPECT_EQ(registry.current_id, 0);
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(canvas_windows_of_thread(), 0);
}

}  // namespace
}  // namespace orvo
