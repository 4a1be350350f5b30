// The custom frame's hit test over every region, and the rectangle of a
// border drag with its minimum size.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/frame_geometry.h"

namespace orvo {
namespace {

namespace hit = frame_hit;

// A client-area point and the hit code expected for it. Both hit-test tables use it; the window
// size and whether there are caption buttons are fixed by the loop that reads the rows.
struct hit_case {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t code;
};

// On a 1000 x 700 window the rows sit on both sides of each boundary. Borders are 8 pixels deep: x
// = 7 is left, and x = 992 is right. A corner needs both edges, so (7, 7) is top_left while (7, 8)
// is left. Buttons are 46 pixels wide counted from the right edge (862, 908, 954) and cover y 8 to
// 37, but the border wins over the close button from x = 992. The caption ends at x = 847 and y =
// 53; the strip from 848 to 861 is client.
TEST(FrameHitTest, AnswersEveryRegionOfTheCustomFrame) {
    // One row per three points; clang-format would give each its own.
    // clang-format off
    const hit_case cases[] = {
        {0, 0, hit::top_left},            {7, 7, hit::top_left},            {992, 0, hit::top_right},
        {999, 7, hit::top_right},         {0, 692, hit::bottom_left},       {7, 699, hit::bottom_left},
        {992, 692, hit::bottom_right},    {999, 699, hit::bottom_right},    {0, 300, hit::left},
        {7, 8, hit::left},                {999, 300, hit::right},           {992, 8, hit::right},
        {500, 0, hit::top},               {8, 7, hit::top},                 {500, 699, hit::bottom},
        {991, 692, hit::bottom},          {954, 8, hit::close_button},      {991, 37, hit::close_button},
        {908, 20, hit::maximize_button},  {953, 20, hit::maximize_button},  {862, 20, hit::minimize_button},
        {907, 20, hit::minimize_button},  {848, 20, hit::client},           {847, 20, hit::caption},
        {954, 38, hit::client},           {847, 53, hit::caption},          {8, 8, hit::caption},
        {500, 54, hit::client},           {500, 300, hit::client},          {8, 691, hit::client},
        {991, 691, hit::client},
        // Outside the client area, as the standard frame reports it.
        {-1, -1, hit::client},            {-5, 20, hit::client},            {500, -3, hit::client},
        {1000, 20, hit::client},          {1005, 300, hit::client},         {500, 700, hit::client},
        {-1, 300, hit::client},           {1000, 700, hit::client},
        {std::numeric_limits<std::int32_t>::min(), 20, hit::client},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), hit::client},
    };
    // clang-format on
    for (const hit_case& c : cases) {
        // The extreme int32 rows need a hit test that rejects outside points without overflowing
        // in its own arithmetic.
        EXPECT_EQ(frame_hit_test(1000, 700, true, c.x, c.y), c.code) << "at " << c.x << ", " << c.y;
    }
}

// The same points as in the table above, now with the button flag off. The caption does not grow
// into the free corner: x = 847 is still its last column, and the points at 862, 908, 954 and 991
// turn into client.
TEST(FrameHitTest, WithoutCaptionButtonsTheirCornerIsClient) {
    // Where the buttons would be is the caption's reserved right end; the rest of the row is caption.
    const hit_case cases[] = {
        {954, 8, hit::client},  {991, 37, hit::client},  {908, 20, hit::client},
        {862, 20, hit::client}, {847, 20, hit::caption}, {8, 8, hit::caption},
    };
    for (const hit_case& c : cases) {
        EXPECT_EQ(frame_hit_test(1000, 700, false, c.x, c.y), c.code) << "at " << c.x << ", " << c.y;
    }
}

// The expected rectangles imply a minimum of 320 x 240. When a drag would go below it, the edge
// being dragged is placed from the opposite one: a right edge stops at 100 + 320 = 420, a left
// edge at 600 - 320 = 280, a top edge at 500 - 240 = 260. Clamping the wrong edge would make the
// window slide along with the pointer.
TEST(ResizedWindowRect, MovesTheDraggedEdgesAndHoldsTheMinimumByThem) {
    // Left, top, right, bottom: 500 wide and 400 high, which leaves 180 pixels of width and 160 of
    // height before the minimum is reached. The boundary rows below use these two numbers.
    const window_rect start{100, 100, 600, 500};
    // One drag: the hit code names the edges that follow the pointer, and dx and dy are the
    // offsets applied to the start rectangle. An offset along an axis the code does not move is
    // ignored, so right with (40, 30) leaves the bottom at 500.
    struct resize_case {
        std::uint32_t code;
        std::int64_t dx;
        std::int64_t dy;
        window_rect expected;
    };
    const resize_case cases[] = {
        {hit::right, 40, 30, {100, 100, 640, 500}},
        {hit::bottom, 40, 30, {100, 100, 600, 530}},
        {hit::top_left, -20, -10, {80, 90, 600, 500}},
        {hit::bottom_right, 25, 35, {100, 100, 625, 535}},
        // Dragged past the minimum: the dragged edge stops, the other stays.
        {hit::right, -400, 0, {100, 100, 420, 500}},
        {hit::left, 400, 0, {280, 100, 600, 500}},
        {hit::top, 0, 300, {100, 260, 600, 500}},
        {hit::bottom_left, 450, -300, {280, 100, 600, 340}},
        // From each dragged edge: exactly the minimum, one pixel below it, one above.
        {hit::right, -180, 0, {100, 100, 420, 500}},
        {hit::right, -181, 0, {100, 100, 420, 500}},
        {hit::right, -179, 0, {100, 100, 421, 500}},
        {hit::left, 180, 0, {280, 100, 600, 500}},
        {hit::left, 181, 0, {280, 100, 600, 500}},
        {hit::left, 179, 0, {279, 100, 600, 500}},
        {hit::top, 0, 160, {100, 260, 600, 500}},
        {hit::top, 0, 161, {100, 260, 600, 500}},
        {hit::top, 0, 159, {100, 259, 600, 500}},
        {hit::bottom, 0, -160, {100, 100, 600, 340}},
        {hit::bottom, 0, -161, {100, 100, 600, 340}},
        {hit::bottom, 0, -159, {100, 100, 600, 341}},
        {hit::top_left, 181, 161, {280, 260, 600, 500}},
        {hit::top_left, 179, 159, {279, 259, 600, 500}},
        {hit::top_right, -181, 161, {100, 260, 420, 500}},
        {hit::top_right, -179, 159, {100, 259, 421, 500}},
        {hit::bottom_left, 181, -161, {280, 100, 600, 340}},
        {hit::bottom_left, 179, -159, {279, 100, 600, 341}},
        {hit::bottom_right, -181, -161, {100, 100, 420, 340}},
        {hit::bottom_right, -179, -159, {100, 100, 421, 341}},
        // Not a border: nothing moves.
        {hit::caption, 50, 50, start},
    };
    // Each row starts again from the same rectangle, so no result depends on the row before it.
    for (const resize_case& c : cases) {
        EXPECT_EQ(resized_window_rect(start, c.code, c.dx, c.dy), c.expected) << "hit " << c.code;
    }
}

// The caption is neither kind, though the buttons lie in its row, and the close button is no
// border, though it touches one.
TEST(FrameHitKinds, CaptionButtonsAndBorders) {
    EXPECT_TRUE(is_caption_button(hit::minimize_button));
    EXPECT_TRUE(is_caption_button(hit::close_button));
    EXPECT_FALSE(is_caption_button(hit::caption));
    EXPECT_TRUE(is_border(hit::left));
    EXPECT_TRUE(is_border(hit::bottom_right));
    EXPECT_FALSE(is_border(hit::close_button));
    EXPECT_FALSE(is_border(hit::client));
}

}  // namespace
}  // namespace orvo
