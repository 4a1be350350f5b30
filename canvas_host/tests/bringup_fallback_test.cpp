// The bring-up paths a working driver never takes, reached by replacing one
// system call: no ARB pixel-format entry point (the legacy descriptor), and a
// pixel format that cannot be set (a failure that leaves nothing behind).
#include <gtest/gtest.h>

#include <windows.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <string>

#include "bringup_calls.h"
#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "window_registry.h"
#include "window_test_support.h"

namespace orvo {
namespace {

// What the replaced calls saw.
struct seam_log {
    int choose_lookups = 0;
    int set_calls = 0;
    int format_set = 0;
};

seam_log& log_of_seams() {
    static seam_log log;
    return log;
}

PROC WINAPI lookup_without_choose(LPCSTR name) {
    if (std::strcmp(name, "wglChoosePixelFormatARB") == 0) {
        ++log_of_seams().choose_lookups;
        return nullptr;
    }
    return wglGetProcAddress(name);
}

BOOL WINAPI refuse_pixel_format(HDC, int format, const PIXELFORMATDESCRIPTOR*) {
    auto& log = log_of_seams();
    ++log.set_calls;
    log.format_set = format;
    return FALSE;
}

class BringupFallbackTest : public ::testing::Test {
protected:
    void SetUp() override { log_of_seams() = seam_log{}; }
    void TearDown() override {
        active_bringup_calls() = bringup_calls{};
        CloseAllWindows();
    }
};

TEST_F(BringupFallbackTest, WithoutTheArbEntryPointTheLegacyFormatServesWithoutSrgb) {
    active_bringup_calls().get_proc_address = lookup_without_choose;
    OpenWindow("legacy");
    EXPECT_GE(log_of_seams().choose_lookups, 1);

    window_record* record = current_window();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->open, 1);
    EXPECT_EQ(record->srgb_framebuffer, 0);
    EXPECT_EQ(record->srgb_output_active, 0);
    EXPECT_EQ(&require_open_window("BeginFrame"), record);
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);
    EXPECT_GT(GetPixelFormat(record->device_context), 0);
}

TEST_F(BringupFallbackTest, FailedPixelFormatAfterAnArbFormatLeavesNothing) {
    auto& registry = window_registry();
    const std::int32_t next_id = registry.next_id;
    const std::size_t records = registry.windows.size();
    active_bringup_calls().set_window_pixel_format = refuse_pixel_format;

    try {
        OpenWindow("refused");
        ADD_FAILURE() << "OpenWindow did not throw";
    } catch (const kesh_runtime_exception& e) {
        EXPECT_STREQ(e.what(), "window.canvas: failed to configure window/canvas OpenGL pixel format");
        EXPECT_EQ(e.info().module, "kesh_window_input_canvas");
    }
    // One attempt only: no retry with the legacy descriptor.
    EXPECT_EQ(log_of_seams().set_calls, 1);
    EXPECT_GT(log_of_seams().format_set, 0);

    EXPECT_EQ(testing::canvas_windows_of_thread(), 0);
    EXPECT_EQ(registry.next_id, next_id);
    EXPECT_EQ(registry.windows.size(), records);
    EXPECT_EQ(current_window(), nullptr);
    EXPECT_FALSE(IsWindowOpen());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // With the real call back the same id is handed out, and the format
    // refused before turns out to be the strict sRGB one.
    active_bringup_calls() = bringup_calls{};
    OpenWindow("accepted");
    window_record* record = current_window();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, next_id);
    EXPECT_EQ(GetPixelFormat(record->device_context), log_of_seams().format_set);
    EXPECT_EQ(record->srgb_framebuffer, 1);
}

}  // namespace
}  // namespace orvo
