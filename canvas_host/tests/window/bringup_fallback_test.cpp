// The bring-up paths a working driver never takes, reached by replacing
// system calls: the order of the calls, no ARB pixel-format entry point (the
// legacy descriptor), and every failure, each of which leaves nothing behind;
// and the 1 ms timer resolution, held from the first bring-up to the teardown.
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/window_registry.h"
#include "support/replaced_calls.h"
#include "support/window_test_support.h"
#include "window/bringup_calls.h"
#include "window/pixel_format.h"

namespace orvo {
namespace {

// What the replaced calls saw, in the order they were made.
struct seam_log {
    // The tests compare this list whole, so a call that is added, dropped or moved fails them just
    // as a wrong one does.
    std::vector<std::string> calls;
    // Counted apart from the list so that a test can tell a single refused attempt from one
    // followed by a retry with another format.
    int set_calls = 0;
    int format_set = 0;
    // Both handles outlive the OpenWindow that made them, so a test can ask the system about them
    // after a failed bring-up. They stay null when the creating call was replaced by one that
    // makes nothing.
    HWND window = nullptr;
    HGLRC context = nullptr;
};

// The replacements are free functions with the signatures of the system calls, which leave no
// parameter for a test object, so they share this one log. It lives across tests and has to be
// reset by assigning an empty seam_log.
seam_log& log_of_seams() {
    static seam_log log;
    return log;
}

void note(const std::string& call) { log_of_seams().calls.push_back(call); }

// The name becomes part of the entry, so the expected lists can tell which of the two ARB
// functions was asked for and when.
PROC WINAPI logged_lookup(LPCSTR name) {
    note(std::string("lookup ") + name);
    return wglGetProcAddress(name);
}

// Refuses one name only. Another name goes through logged_lookup and is logged as usual, which
// keeps the refusal visible as its own entry, "lookup refused".
PROC WINAPI lookup_without_choose(LPCSTR name) {
    if (std::strcmp(name, "wglChoosePixelFormatARB") == 0) {
        note("lookup refused");
        return nullptr;
    }
    return logged_lookup(name);
}

HWND WINAPI logged_create_window(DWORD ex_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE module, LPVOID parameter) {
    // The entry is made before the real call, so it stands ahead of anything logged while the
    // window is being created, and it is there even if the creation fails.
    note("create window");
    log_of_seams().window =
        CreateWindowExW(ex_style, class_name, title, style, x, y, width, height, parent, menu, module, parameter);
    return log_of_seams().window;
}

HDC WINAPI logged_get_dc(HWND window) {
    note("get dc");
    return GetDC(window);
}

int WINAPI logged_describe(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
    note("describe");
    return DescribePixelFormat(dc, format, bytes, descriptor);
}

int WINAPI logged_choose(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    note("choose legacy");
    return ChoosePixelFormat(dc, descriptor);
}

BOOL WINAPI logged_set(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    note("set format");
    // Count and format are stored before the system call, so they describe the attempt and not its
    // success. The failing twin, set_fails, keeps to the same rule.
    ++log_of_seams().set_calls;
    log_of_seams().format_set = format;
    return SetPixelFormat(dc, format, descriptor);
}

HGLRC WINAPI logged_create_context(HDC dc) {
    note("create context");
    log_of_seams().context = wglCreateContext(dc);
    return log_of_seams().context;
}

BOOL WINAPI logged_make_current(HDC dc, HGLRC context) {
    note("make current");
    return wglMakeCurrent(dc, context);
}

MMRESULT WINAPI logged_begin_period(UINT milliseconds) {
    // The period is written into the entry, so asking for 2 ms would log "begin timer period 2"
    // and fail the comparison with "begin timer period 1".
    note("begin timer period " + std::to_string(milliseconds));
    return timeBeginPeriod(milliseconds);
}

MMRESULT WINAPI logged_end_period(UINT milliseconds) {
    note("end timer period " + std::to_string(milliseconds));
    return timeEndPeriod(milliseconds);
}

// Every call replaced by its logging twin, which still does the real work.
bringup_calls logging_calls() {
    // A default bringup_calls holds the real system calls, so a member that is not assigned below
    // would still work but leave no trace in the log.
    bringup_calls calls;
    calls.get_proc_address = logged_lookup;
    calls.create_window = logged_create_window;
    calls.get_window_dc = logged_get_dc;
    calls.describe_pixel_format = logged_describe;
    calls.choose_pixel_format = logged_choose;
    calls.set_window_pixel_format = logged_set;
    calls.create_gl_context = logged_create_context;
    calls.make_gl_context_current = logged_make_current;
    calls.time_begin_period = logged_begin_period;
    calls.time_end_period = logged_end_period;
    return calls;
}

// The member is built before SetUp and destroyed after TearDown, so the windows closed in TearDown
// are still closed with the logging calls in place. Tests change single entries through
// active_bringup_calls() on top of the table it was given.
class BringupFallbackTest : public ::testing::Test {
protected:
    void SetUp() override { log_of_seams() = seam_log{}; }
    // Runs even when an ASSERT ends a test early. It also gives the timer resolution back, and the
    // next test depends on that: its expected list begins with "begin timer period 1", which is
    // logged only when the resolution is not already held.
    void TearDown() override { CloseAllWindows(); }

private:
    test::replaced_calls<bringup_calls> logging_{active_bringup_calls(), logging_calls()};
};

TEST_F(BringupFallbackTest, CallsComeInTheirOrder) {
    OpenWindow("in order");
    ASSERT_NE(current_window(), nullptr);
    // One "create window" and one "set format" stand here although a probe window takes part: the
    // probe's own set-up does not go through the replaced calls, only the lookup made with its
    // context does.
    const std::vector<std::string> expected{
        "begin timer period 1",
        "create window",
        "get dc",
        "lookup wglChoosePixelFormatARB",       // through the probe window's context
        "lookup wglGetPixelFormatAttribivARB",  // the offered format checked
        "describe",
        "set format",
        "create context",
        "make current",
        "lookup wglGetPixelFormatAttribivARB",  // the format in use checked again
    };
    EXPECT_EQ(log_of_seams().calls, expected);
    // Ties the record to the logged calls: the window and context it keeps are the ones made
    // through the table, not the probe's.
    EXPECT_EQ(current_window()->window, log_of_seams().window);
    EXPECT_EQ(current_window()->gl_context, log_of_seams().context);
    EXPECT_EQ(current_window()->srgb_framebuffer, 1);
}

TEST_F(BringupFallbackTest, WithoutTheArbEntryPointTheLegacyFormatServesWithoutSrgb) {
    // Replaces one entry of the table the fixture installed; the others go on logging.
    active_bringup_calls().get_proc_address = lookup_without_choose;
    OpenWindow("legacy");
    // Compared with the strict path, the legacy one has no "describe" and no attribute lookups:
    // the format chosen goes straight to "set format", and nothing is checked again after "make
    // current".
    const std::vector<std::string> expected{
        "begin timer period 1", "create window", "get dc",         "lookup refused",
        "choose legacy",        "set format",    "create context", "make current",
    };
    EXPECT_EQ(log_of_seams().calls, expected);

    window_record* record = current_window();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->open, 1);
    EXPECT_EQ(record->srgb_framebuffer, 0);
    EXPECT_EQ(record->srgb_output_active, 0);
    EXPECT_EQ(&require_open_window("BeginFrame"), record);
    // Asks the context itself, which the bring-up left current, so the zero flags above are
    // checked against the real state and not only against each other.
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);

    // The format in use is the one the legacy descriptor picks.
    const PIXELFORMATDESCRIPTOR legacy = legacy_pixel_format_descriptor();
    const int format = GetPixelFormat(record->device_context);
    EXPECT_GT(format, 0);
    // Calls the system directly and not through the table. The same descriptor on the same device
    // context gives the same index, so this shows which descriptor the bring-up used.
    EXPECT_EQ(format, ChoosePixelFormat(record->device_context, &legacy));
    EXPECT_EQ(format, log_of_seams().format_set);
    EXPECT_EQ(legacy.cColorBits, 32);
    EXPECT_EQ(legacy.cAlphaBits, 8);
    EXPECT_EQ(legacy.cDepthBits, 24);
    EXPECT_EQ(legacy.cStencilBits, 8);
    EXPECT_EQ(legacy.iPixelType, PFD_TYPE_RGBA);
    // Compares the whole flag word, so an extra flag fails as well as a missing one.
    EXPECT_EQ(legacy.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
}

// Makes no window at all, so the logged handle stays null and the later IsWindow check is skipped
// for this case.
HWND WINAPI no_window(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID) {
    note("create window");
    return nullptr;
}
// Goes through logged_get_dc for the entry, then drops the result. The bring-up sees a failure at
// a point where a real window already exists and has to be destroyed.
HDC WINAPI no_dc(HWND window) {
    logged_get_dc(window);
    return nullptr;
}
int WINAPI describe_fails(HDC, int, UINT, LPPIXELFORMATDESCRIPTOR) {
    note("describe");
    return 0;
}
// Pixel format indices start at 1, so 0 is how ChoosePixelFormat and DescribePixelFormat report
// failure.
int WINAPI choose_fails(HDC, const PIXELFORMATDESCRIPTOR*) {
    note("choose legacy");
    return 0;
}
// Logs the same facts as logged_set but leaves the window without a format. The index kept here is
// what the last test compares with the format accepted later.
BOOL WINAPI set_fails(HDC, int format, const PIXELFORMATDESCRIPTOR*) {
    note("set format");
    ++log_of_seams().set_calls;
    log_of_seams().format_set = format;
    return FALSE;
}
HGLRC WINAPI no_context(HDC) {
    note("create context");
    return nullptr;
}
// The only failing call that comes after a real context has been made, so this is the case in
// which the clean-up has a context to delete.
BOOL WINAPI make_current_fails(HDC, HGLRC) {
    note("make current");
    return FALSE;
}

// break_call edits a table that is otherwise all logging calls. The calls listed leave out the two
// timer entries, which with_timer adds around them.
struct failure_case {
    const char* name;
    std::function<void(bringup_calls&)> break_call;
    // Borrowed, not owned: it points at a literal or into the strings activate and configure,
    // which are declared before the array and so outlive it. It holds only the part after
    // "window.canvas: ".
    const char* message;
    std::vector<std::string> calls;
};

TEST_F(BringupFallbackTest, EveryFailureLeavesNoWindowNoRecordAndTheNextIdUnchanged) {
    const std::string activate = "failed to activate window/canvas OpenGL context";
    const std::string configure = "failed to configure window/canvas OpenGL pixel format";
    const std::vector<std::string> srgb_choice{"create window", "get dc", "lookup wglChoosePixelFormatARB",
                                               "lookup wglGetPixelFormatAttribivARB"};
    // Joins the four shared calls and the rest: {"describe"} gives five entries, and with_timer
    // makes them seven.
    auto after_choice = [&](std::vector<std::string> rest) {
        std::vector<std::string> calls = srgb_choice;
        calls.insert(calls.end(), rest.begin(), rest.end());
        return calls;
    };
    // Every failed bring-up gives back the timer resolution it asked for.
    auto with_timer = [](std::vector<std::string> calls) {
        calls.insert(calls.begin(), "begin timer period 1");
        // At the very end, so the resolution must be given back after the last bring-up call that
        // was tried.
        calls.push_back("end timer period 1");
        return calls;
    };
    const failure_case cases[] = {
        {"no window",
         [](bringup_calls& c) { c.create_window = no_window; },
         "failed to create window/canvas window",
         {"create window"}},
        {"no device context",
         [](bringup_calls& c) { c.get_window_dc = no_dc; },
         "failed to acquire window/canvas device context",
         {"create window", "get dc"}},
        {"format not described", [](bringup_calls& c) { c.describe_pixel_format = describe_fails; },
         "failed to describe strict sRGB window/canvas pixel format", after_choice({"describe"})},
        {"no legacy format",
         [](bringup_calls& c) {
             // Both entries have to be broken: with wglChoosePixelFormatARB available the legacy
             // choice is not reached, and choose_fails would never be called.
             c.get_proc_address = lookup_without_choose;
             c.choose_pixel_format = choose_fails;
         },
         configure.c_str(),
         {"create window", "get dc", "lookup refused", "choose legacy"}},
        // Not retried with the legacy descriptor.
        {"format not set", [](bringup_calls& c) { c.set_window_pixel_format = set_fails; }, configure.c_str(),
         after_choice({"describe", "set format"})},
        {"no context", [](bringup_calls& c) { c.create_gl_context = no_context; }, activate.c_str(),
         after_choice({"describe", "set format", "create context"})},
        {"context not current", [](bringup_calls& c) { c.make_gl_context_current = make_current_fails; },
         activate.c_str(), after_choice({"describe", "set format", "create context", "make current"})},
    };

    auto& registry = window_registry();
    // Read once before the loop, so an id or a record lost in one case shows in that case and in
    // the ones after it.
    const std::int32_t next_id = registry.next_id;
    const std::size_t records = registry.windows.size();
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        log_of_seams() = seam_log{};
        // Starts from the full logging table again; otherwise the call broken for the preceding
        // case would fail here too.
        active_bringup_calls() = logging_calls();
        c.break_call(active_bringup_calls());
        // Caught by hand because the message, the module and the code are examined, which
        // EXPECT_THROW does not allow.
        try {
            OpenWindow("refused");
            ADD_FAILURE() << "OpenWindow did not throw";
        } catch (const kesh_runtime_exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("window.canvas: ") + c.message);
            EXPECT_EQ(e.info().module, "kesh_window_input_canvas");
            EXPECT_EQ(e.info().code, 0);
        }
        EXPECT_EQ(log_of_seams().calls, with_timer(c.calls));
        EXPECT_EQ(test::canvas_windows_of_thread(), 0);
        if (log_of_seams().window != nullptr) {
            EXPECT_FALSE(IsWindow(log_of_seams().window));
        }
        // Not null in the last case alone, the one where the context was made but could not be
        // made current.
        if (log_of_seams().context != nullptr) {
            // Already deleted by the failed bring-up.
            EXPECT_FALSE(wglDeleteContext(log_of_seams().context));
        }
        EXPECT_EQ(registry.next_id, next_id);
        EXPECT_EQ(registry.windows.size(), records);
        EXPECT_EQ(current_window(), nullptr);
        EXPECT_FALSE(IsWindowOpen());
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
    }
}

// Keeps the timer entries in their order and drops the rest, whose number grows with each window
// opened.
std::vector<std::string> timer_calls() {
    std::vector<std::string> calls;
    for (const std::string& call : log_of_seams().calls) {
        if (call.find("timer period") != std::string::npos) calls.push_back(call);
    }
    return calls;
}

TEST_F(BringupFallbackTest, TimerResolutionIsAskedForOnceAndGivenBackAtCloseAllWindows) {
    OpenWindow("first");
    const std::int32_t first = window_registry().current_id;
    OpenWindow("reactivated");
    // A close from outside only hides the window: the next bring-up makes a
    // second window while the resolution is still held.
    SendMessageW(current_window()->window, WM_CLOSE, 0, 0);
    OpenWindow("second");
    ASSERT_NE(current_window(), nullptr);
    // A different id proves that a second window was really made. Had the first only been
    // reactivated, the single "begin" entry below would show nothing.
    EXPECT_NE(current_window()->id, first);
    EXPECT_EQ(timer_calls(), std::vector<std::string>{"begin timer period 1"});

    CloseAllWindows();
    // The second teardown finds nothing held and must not log another "end timer period 1": each
    // timeBeginPeriod is matched by one timeEndPeriod.
    CloseAllWindows();
    EXPECT_EQ(timer_calls(), (std::vector<std::string>{"begin timer period 1", "end timer period 1"}));

    OpenWindow("after the teardown");
    EXPECT_EQ(timer_calls(),
              (std::vector<std::string>{"begin timer period 1", "end timer period 1", "begin timer period 1"}));
}

TEST_F(BringupFallbackTest, TheFormatRefusedWasTheStrictSrgbOne) {
    active_bringup_calls().set_window_pixel_format = set_fails;
    EXPECT_THROW(OpenWindow("refused"), kesh_runtime_exception);
    // One attempt means that the refused format was not followed by a try with the legacy
    // descriptor.
    EXPECT_EQ(log_of_seams().set_calls, 1);
    const int refused = log_of_seams().format_set;
    EXPECT_GT(refused, 0);

    // With the real calls back the same id is handed out and the same format set.
    const std::int32_t next_id = window_registry().next_id;
    // From here the calls go to the system unlogged, so format_set keeps the refused index while
    // the next window is opened.
    active_bringup_calls() = bringup_calls{};
    OpenWindow("accepted");
    window_record* record = current_window();
    ASSERT_NE(record, nullptr);
    // The refused bring-up handed out no id, so this window gets the one that was next before it.
    EXPECT_EQ(record->id, next_id);
    EXPECT_EQ(GetPixelFormat(record->device_context), refused);
    EXPECT_EQ(record->srgb_framebuffer, 1);
}

}  // namespace
}  // namespace orvo
