// Presentation on a real window: the layered present of a translucent record
// with its premultiplied sample pixel, size and budget limits, and the
// repaint that fills a resized canvas.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/colour_transfer.h"
#include "support/canvas_window_fixture.h"

namespace orvo {
namespace {

constexpr std::uint64_t budget_bytes = 64ull * 1024 * 1024;

// The top-left pixel of the frame being drawn as B, G, R, A.
std::array<std::uint8_t, 4> top_left_bgra(const window_record& record) {
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(0, record.client_height - 1, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

std::uint64_t expected_sample(const std::array<std::uint8_t, 4>& bgra) {
    const std::uint8_t alpha = bgra[3];
    return std::uint64_t{alpha} << 24 | std::uint64_t{premultiply_srgb(bgra[2], alpha)} << 16 |
           std::uint64_t{premultiply_srgb(bgra[1], alpha)} << 8 | std::uint64_t{premultiply_srgb(bgra[0], alpha)};
}

// Resizes the window as the end of a user's drag would, and returns the new
// client area.
RECT resize_window(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump_for(20);
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// Two opposite corner pixels of the back buffer, then of the buffer behind
// it (brought forward by a swap), each as R, G, B, A.
std::vector<std::array<std::uint8_t, 4>> corners_of_both_buffers(const window_record& record, const RECT& client) {
    std::vector<std::array<std::uint8_t, 4>> pixels;
    for (int swap = 0; swap < 2; ++swap) {
        for (const auto& [x, y] : {std::pair{2, 2}, {client.right - 3, client.bottom - 3}}) {
            std::array<std::uint8_t, 4> rgba{1, 1, 1, 1};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            pixels.push_back(rgba);
        }
        SwapBuffers(record.device_context);
    }
    return pixels;
}

// A translucent record: the window is made layered, and the record is closed
// at the end so that later tests get an ordinary window.
class layered_present_test : public canvas_window_test {
protected:
    void SetUp() override {
        canvas_window_test::SetUp();
        SetWindowLongPtrW(window(), GWL_EXSTYLE, GetWindowLongPtrW(window(), GWL_EXSTYLE) | WS_EX_LAYERED);
        record().translucent = 1;
    }
    void TearDown() override { CloseAllWindows(); }

    // One frame whose top-left pixel is `r`, `g`, `b` at coverage `alpha`
    // over a transparent canvas; returns that pixel as read before EndFrame.
    std::array<std::uint8_t, 4> present_frame(float r, float g, float b, float alpha) {
        BeginFrame();
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(r, g, b, alpha);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(8, 0);
        glVertex2f(8, 8);
        glVertex2f(0, 8);
        glEnd();
        const auto pixel = top_left_bgra(record());
        EndFrame();
        return pixel;
    }
};

TEST_F(layered_present_test, PresentsThroughTheDibAndRecordsThePremultipliedSample) {
    window_registry_state& registry = window_registry();
    const std::uint64_t dibs = registry.dib_count;
    const std::uint64_t bytes = registry.dib_total_bytes;

    ShowWindow(window(), SW_HIDE);
    const auto translucent = present_frame(0.8F, 0.3F, 0.1F, 0.5F);
    EXPECT_GT(translucent[3], 0);
    EXPECT_LT(translucent[3], 255);
    EXPECT_EQ(record().presented, 1);
    EXPECT_EQ(record().frames_presented, 1U);
    EXPECT_EQ(record().sample_pixel, expected_sample(translucent));
    EXPECT_TRUE(IsWindowVisible(window()));  // a presented frame shows the window

    const std::uint64_t size = std::uint64_t{1000} * 700 * 4;
    EXPECT_EQ(record().dib_width, 1000U);
    EXPECT_EQ(record().dib_height, 700U);
    EXPECT_EQ(record().dib_bytes, size);
    EXPECT_EQ(registry.dib_count, dibs + 1);
    EXPECT_EQ(registry.dib_total_bytes, bytes + size);

    // The next frame of the same size reuses the DIB.
    const HBITMAP dib = record().dib_section;
    const auto opaque = present_frame(0.2F, 0.9F, 0.4F, 1.0F);
    EXPECT_EQ(opaque[3], 255);
    EXPECT_EQ(record().sample_pixel, expected_sample(opaque));
    EXPECT_EQ(record().sample_pixel >> 24, 0xFFU);
    EXPECT_EQ(record().frames_presented, 2U);
    EXPECT_EQ(record().dib_section, dib);
    EXPECT_EQ(registry.dib_count, dibs + 1);
}

TEST_F(layered_present_test, OversizedFramesAndAnExhaustedBudgetAreNotPresented) {
    present_frame(1, 1, 1, 1);
    ASSERT_EQ(record().presented, 1);
    window_registry_state& registry = window_registry();
    const HBITMAP dib = record().dib_section;
    const std::uint64_t total = registry.dib_total_bytes;

    for (const auto& [width, height] : {std::pair{2049, 700}, {1000, 2049}}) {
        record().client_width = width;
        record().client_height = height;
        present_frame(1, 1, 1, 1);
        EXPECT_EQ(record().presented, 0) << width << " x " << height;
    }
    record().client_width = 2048;
    record().client_height = 700;
    present_frame(1, 1, 1, 1);  // the largest side that is presented
    EXPECT_EQ(record().presented, 1);
    EXPECT_EQ(record().dib_width, 2048U);
    record().client_width = 1000;
    present_frame(1, 1, 1, 1);
    ASSERT_EQ(record().dib_width, 1000U);
    const HBITMAP replacement = record().dib_section;
    EXPECT_NE(replacement, dib);
    EXPECT_EQ(registry.dib_total_bytes, total);

    // Other windows' DIBs leave too little room for a new size.
    const std::uint64_t this_dib = record().dib_bytes;
    const std::uint64_t new_size = std::uint64_t{1000} * 690 * 4;
    registry.dib_total_bytes = budget_bytes - new_size + this_dib + 1;
    record().client_height = 690;
    present_frame(1, 1, 1, 1);
    EXPECT_EQ(record().presented, 0);
    EXPECT_EQ(record().dib_section, replacement);
    EXPECT_EQ(record().dib_height, 700U);

    registry.dib_total_bytes -= 1;  // exactly the budget
    present_frame(1, 1, 1, 1);
    EXPECT_EQ(record().presented, 1);
    EXPECT_EQ(record().dib_height, 690U);
    EXPECT_EQ(registry.dib_total_bytes, budget_bytes);
    registry.dib_total_bytes = total - this_dib + new_size;
    record().client_height = 700;
}

// A resized translucent canvas is cleared to transparent black, not to the
// opaque repaint colour.
TEST_F(layered_present_test, ResizedTranslucentCanvasIsClearedToTransparent) {
    present_frame(1, 1, 1, 1);
    const RECT client = resize_window(window(), 640, 480);
    ASSERT_EQ(record().client_width, client.right);
    for (const auto& rgba : corners_of_both_buffers(record(), client)) {
        EXPECT_EQ(rgba, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    }
}

using repaint_test = canvas_window_test;

TEST_F(repaint_test, ResizedCanvasIsFilledInBothBuffers) {
    RECT outer{};
    GetWindowRect(window(), &outer);
    BeginFrame();
    DrawRectRgba(0, 0, 1000, 700, 250, 0, 0);
    EndFrame();
    BeginFrame();
    DrawRectRgba(0, 0, 1000, 700, 0, 250, 0);
    EndFrame();

    const RECT client = resize_window(window(), 640, 480);
    EXPECT_EQ(record().client_width, client.right);
    EXPECT_EQ(record().client_height, client.bottom);
    for (const auto& rgba : corners_of_both_buffers(record(), client)) {
        EXPECT_NEAR(rgba[0], 10, 1);
        EXPECT_NEAR(rgba[1], 11, 1);
        EXPECT_NEAR(rgba[2], 13, 1);
    }
    resize_window(window(), outer.right - outer.left, outer.bottom - outer.top);
}

}  // namespace
}  // namespace orvo
