// Frames and drawing on a real canvas, checked by reading the frame's pixels
// back before EndFrame: the frame's GL state, rectangles, rounded rectangles,
// colours with and without sRGB output, text and its faces, the frame counter
// and closed-window failures.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/text_glyphs.h"
#include "orvo/runtime/exceptions.h"
#include "render/frame.h"
#include "support/canvas_window_fixture.h"

namespace orvo {
namespace {

// Draws on a real window and judges the result by pixels copied back from the frame. A drawing
// test calls BeginFrame, draws at spots kept apart, reads client rectangles into pixel_block
// objects and ends with EndFrame. The reading comes before EndFrame because the contents of the
// back buffer are undefined after a swap. Blocks are then compared with the background, with a
// coverage rule or with each other. The remaining tests look at GL state, the frame counter and
// the failures of a closed window.
struct rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    // Exact equality, which same_as uses through the != that C++20 derives from it. Comparisons
    // with a requested colour go through close_to instead.
    friend bool operator==(const rgb&, const rgb&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of rgb;
// failures then show the colour's components.
void PrintTo(const rgb& c, std::ostream* out) { *out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Allows each channel to be off by one, for rounding on the way through the framebuffer: 127
// passes for 128, 126 does not.
bool close_to(rgb a, rgb b) { return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1; }

// The colour BeginFrame clears to. Everything called lit below is measured against it, so it has
// to change together with the clear colour.
constexpr rgb background{17, 27, 34};

// The pixels of a client rectangle of the frame being drawn, top row first.
class pixel_block {
public:
    pixel_block(const window_record& record, int x, int y, int width, int height)
        : x_(x), y_(y), width_(width), height_(height), bytes_(static_cast<std::size_t>(width * height * 4)) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom, client coordinates from the top. In a client area 700
        // high, the block at y 195 with height 30 starts at GL row 700 - 195 - 30 = 475.
        glReadPixels(x, record.client_height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes_.data());
    }

    // Takes client coordinates, which have to lie inside the block; there is no range check. The
    // bottom row is stored first, so the row is flipped: in a block at (95, 195) of 40 by 30,
    // pixel (100, 195) is in row 29 and starts at byte (29 * 40 + 5) * 4 = 4660. The fourth byte,
    // alpha, is ignored.
    rgb at(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(height_ - 1 - (y - y_));
        const std::size_t index = (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x - x_)) * 4;
        return rgb{bytes_[index], bytes_[index + 1], bytes_[index + 2]};
    }

    // The same pixels relative to each block's corner.
    bool same_as(const pixel_block& other) const {
        // Runs over this block's size, so the other block has to be at least as wide and as high.
        // The comparison is exact, without the tolerance of close_to.
        for (int dy = 0; dy < height_; ++dy) {
            for (int dx = 0; dx < width_; ++dx) {
                if (at(x_ + dx, y_ + dy) != other.at(other.x_ + dx, other.y_ + dy)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Counts pixels with at least one channel more than 1 away from the background, so anything
    // drawn in nearly the background colour does not count.
    int lit_pixels() const {
        int lit = 0;
        for (int dy = 0; dy < height_; ++dy) {
            for (int dx = 0; dx < width_; ++dx) {
                lit += close_to(at(x_ + dx, y_ + dy), background) ? 0 : 1;
            }
        }
        return lit;
    }

    // The rightmost client column with a lit pixel, or -1.
    int rightmost_lit_column() const {
        // Searches whole columns from the right, so the first hit ends the search. The result is a
        // client coordinate, comparable between blocks that start at the same x.
        for (int dx = width_ - 1; dx >= 0; --dx) {
            for (int dy = 0; dy < height_; ++dy) {
                if (!close_to(at(x_ + dx, y_ + dy), background)) {
                    return x_ + dx;
                }
            }
        }
        return -1;
    }

    // The lowest client row with a lit pixel, or -1.
    int lowest_lit_row() const {
        for (int dy = height_ - 1; dy >= 0; --dy) {
            for (int dx = 0; dx < width_; ++dx) {
                if (!close_to(at(x_ + dx, y_ + dy), background)) {
                    return y_ + dy;
                }
            }
        }
        return -1;
    }

private:
    int x_;
    int y_;
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

// Reads from the framebuffer on each call, so it shows the frame as drawn up to that moment.
rgb pixel(const window_record& record, int x, int y) { return pixel_block(record, x, y, 1, 1).at(x, y); }

// Every pixel of the block is `inside` where `covered` holds and the
// background elsewhere.
void expect_coverage(const pixel_block& block, int x0, int y0, int x1, int y1, rgb inside,
                     const std::function<bool(int, int)>& covered) {
    // Stops after five wrong pixels, so that a misplaced shape does not flood the log. The end
    // coordinates x1 and y1 are exclusive.
    int wrong = 0;
    for (int y = y0; y < y1 && wrong < 5; ++y) {
        for (int x = x0; x < x1 && wrong < 5; ++x) {
            const rgb expected = covered(x, y) ? inside : background;
            if (!close_to(block.at(x, y), expected)) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << ::testing::PrintToString(block.at(x, y))
                              << " instead of " << ::testing::PrintToString(expected);
            }
        }
    }
}

using drawing_test = canvas_window_test;

TEST_F(drawing_test, RectangleCoversExactlyItsPixels) {
    BeginFrame();
    // Covers columns 100 to 129 and rows 200 to 219. The block read below has a margin of at least
    // 5 pixels on each side, so a shape one pixel too large or shifted would show.
    DrawRectRgba(100, 200, 30, 20, 200, 40, 60);
    DrawRectRgba(300, 300, -20, 10, 255, 255, 255);  // no width: nothing
    DrawRectRgba(400, 300, 10, -10, 90, 200, 30);    // upwards from y
    const pixel_block first(record(), 95, 195, 40, 30);
    expect_coverage(first, 95, 195, 135, 225, {200, 40, 60},
                    [](int x, int y) { return x >= 100 && x < 130 && y >= 200 && y < 220; });
    // Reaches from column 270 to 309, to both sides of x = 300, so a rectangle drawn leftwards for
    // the negative width would show as well.
    const pixel_block empty(record(), 270, 290, 40, 30);
    EXPECT_EQ(empty.lit_pixels(), 0);
    const pixel_block upwards(record(), 395, 285, 20, 20);
    // A height of -10 from y = 300 fills rows 290 to 299; row 300 itself stays background.
    expect_coverage(upwards, 395, 285, 415, 305, {90, 200, 30},
                    [](int x, int y) { return x >= 400 && x < 410 && y >= 290 && y < 300; });
    EndFrame();
}

TEST_F(drawing_test, RoundedRectangleLeavesItsCornersAndFillsItsBody) {
    BeginFrame();
    const rgb fill{240, 200, 80};
    DrawRoundedRectRgba(100, 100, 80, 60, 20, fill.r, fill.g, fill.b);
    const pixel_block block(record(), 95, 95, 90, 70);
    // The corner arcs have radius 20. Pixel (103, 103) has its centre 16.5 from the arc centre
    // (120, 120) in both directions, a distance of about 23.3, and so stays background.
    for (const auto& [x, y] : {std::pair{100, 100}, {179, 100}, {100, 159}, {179, 159}, {103, 103}, {176, 156}}) {
        EXPECT_PRED2(close_to, block.at(x, y), background) << x << ", " << y;
    }
    // The middle of each side has to be filled up to the last pixel. (110, 110) lies inside the
    // corner square but only about 13.4 from the arc centre, so it is filled too.
    for (const auto& [x, y] : {std::pair{140, 130}, {140, 100}, {140, 159}, {100, 130}, {179, 130}, {110, 110}}) {
        EXPECT_PRED2(close_to, block.at(x, y), fill) << x << ", " << y;
    }
    // Nothing outside the rectangle.
    expect_coverage(block, 95, 95, 185, 100, fill, [](int, int) { return false; });
    expect_coverage(block, 180, 95, 185, 165, fill, [](int, int) { return false; });

    // A radius beyond half the height is held to it: the ends become half
    // circles. Pixels the arc's edge passes through may go either way.
    DrawRoundedRectRgba(300, 100, 100, 40, 500, fill.r, fill.g, fill.b);
    const pixel_block pill(record(), 290, 90, 120, 60);
    int wrong = 0;
    for (int y = 90; y < 150; ++y) {
        for (int x = 290; x < 410; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The expected shape is everything within 20 of the segment from (320, 120) to (380,
            // 120). Clamping px gives the nearest point of the segment: for pixel (305, 120) the
            // distance is about 14.5, filled; for (300, 100) it is about 27.6, background.
            const double distance = std::hypot(px - std::clamp(px, 320.0, 380.0), py - 120.0);
            if (std::abs(distance - 20.0) < 1.5) {
                continue;
            }
            const rgb expected = distance < 20.0 ? fill : background;
            // The count rises only on a mismatch, since && stops earlier otherwise. All pixels are
            // visited, but only the first five are reported.
            if (!close_to(pill.at(x, y), expected) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << ::testing::PrintToString(pill.at(x, y));
            }
        }
    }
    EndFrame();
}

TEST_F(drawing_test, SmallRadiusDrawsAPlainRectangle) {
    BeginFrame();
    DrawRoundedRectRgba(100, 300, 1, 10, 10, 250, 250, 250);  // radius limited to half the width, 0.5
    DrawRoundedRectRgba(200, 300, 40, 30, 0, 250, 250, 250);
    DrawRoundedRectRgba(300, 300, 40, 30, -6, 250, 250, 250);
    DrawRectRgba(400, 300, 40, 30, 250, 250, 250);
    DrawRoundedRectRgba(500, 300, 0, 30, 5, 250, 250, 250);    // no width
    // DrawRectRgba fills upwards for a negative height; the rounded version draws nothing. The
    // block read for it starts at row 265, so it would catch a rectangle in rows 270 to 299.
    DrawRoundedRectRgba(600, 300, 40, -30, 5, 250, 250, 250);  // no height
    const pixel_block thin(record(), 98, 298, 4, 14);
    expect_coverage(thin, 98, 298, 102, 312, {250, 250, 250},
                    [](int x, int y) { return x == 100 && y >= 300 && y < 310; });
    const pixel_block plain(record(), 398, 298, 44, 34);
    // Radius 0 and radius -6 have to match the plain rectangle pixel for pixel, margins included.
    EXPECT_TRUE(pixel_block(record(), 198, 298, 44, 34).same_as(plain));
    EXPECT_TRUE(pixel_block(record(), 298, 298, 44, 34).same_as(plain));
    // Without this, three empty blocks would pass the comparisons above.
    EXPECT_PRED2(close_to, plain.at(400, 300), rgb(250, 250, 250));
    EXPECT_EQ(pixel_block(record(), 495, 265, 60, 70).lit_pixels(), 0);
    EXPECT_EQ(pixel_block(record(), 595, 265, 60, 70).lit_pixels(), 0);
    EndFrame();
}

// The colours a frame shows are the requested sRGB values, whether the
// framebuffer converts from linear light or takes the values as they are.
void expect_requested_colours(const window_record& record) {
    BeginFrame();
    const rgb colours[] = {{0, 0, 0}, {255, 255, 255}, {1, 2, 3}, {128, 64, 200}, {250, 128, 5}, {17, 188, 99}};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        // The squares are 10 wide and start 12 apart, which leaves a gap of 2. Each is read near
        // its middle: the one with index 2 covers columns 44 to 53 and is read at 49.
        DrawRectRgba(20 + 12 * static_cast<std::int64_t>(i), 600, 10, 10, colours[i].r, colours[i].g, colours[i].b);
    }
    DrawRectRgba(200, 600, 10, 10, 300, -5, 128);  // components clamped
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        EXPECT_PRED2(close_to, pixel(record, 25 + 12 * static_cast<int>(i), 605), colours[i]) << i;
    }
    // 300 is held to 255 and -5 to 0, while 128 passes unchanged.
    EXPECT_PRED2(close_to, pixel(record, 205, 605), rgb(255, 0, 128));
    // A spot that nothing was drawn on, so the clear colour is checked under the same output mode
    // as the rectangles.
    EXPECT_PRED2(close_to, pixel(record, 5, 690), background);  // the clear colour
    EndFrame();
}

TEST_F(drawing_test, ColoursComeOutAsRequestedWithAndWithoutSrgbOutput) {
    // A display without sRGB output fails here but does not end the test; the pass without
    // conversion still runs.
    EXPECT_EQ(record().srgb_output_active, 1) << "this display should offer an sRGB framebuffer";
    if (record().srgb_output_active != 0) {
        SCOPED_TRACE("sRGB output active");
        expect_requested_colours(record());
        // The record's flag and the GL switch change as a pair: the frame code and the framebuffer
        // have to agree on whether values are converted.
        record().srgb_output_active = 0;
        glDisable(GL_FRAMEBUFFER_SRGB);
    }
    {
        SCOPED_TRACE("sRGB output inactive");
        expect_requested_colours(record());
    }
    if (record().srgb_framebuffer != 0) {
        // Turns conversion back on in GL and in the record together, so the window is not left in
        // the mode of the second pass.
        glEnable(GL_FRAMEBUFFER_SRGB);
        record().srgb_output_active = 1;
    }
}

TEST_F(drawing_test, TextDrawsOneQuestionMarkPerSequenceOrInvalidByte) {
    BeginFrame();
    const auto draw = [](const std::string& text, int x, int y) { DrawTextStyled(text, x, y, 100, 255, 255, 255); };
    draw("?", 100, 400);
    // Two bytes, but one UTF-8 sequence, so one question mark is expected. 0xFF and 0xFE below
    // never occur in UTF-8 and count one each.
    draw("\xC3\xA9", 200, 400);  // é
    draw("??", 300, 400);
    draw("\xFF\xFE", 400, 400);
    draw("a?b", 500, 400);
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one: "\xA9b" would be read as a single escape.
    draw(
        "a\xC3\xA9"
        "b",
        600, 400);
    draw(
        "a\xE2\x82\xAC"
        "b",
        700, 400);  // €
    draw("", 800, 400);
    const pixel_block question(record(), 100, 400, 60, 30);
    // Makes sure there is a glyph to compare with; otherwise empty blocks would match each other.
    EXPECT_GT(question.lit_pixels(), 10);
    EXPECT_TRUE(pixel_block(record(), 200, 400, 60, 30).same_as(question));
    const pixel_block two(record(), 300, 400, 60, 30);
    EXPECT_GT(two.lit_pixels(), question.lit_pixels());
    EXPECT_TRUE(pixel_block(record(), 400, 400, 60, 30).same_as(two));
    const pixel_block mixed(record(), 500, 400, 60, 30);
    EXPECT_TRUE(pixel_block(record(), 600, 400, 60, 30).same_as(mixed));
    EXPECT_TRUE(pixel_block(record(), 700, 400, 60, 30).same_as(mixed));
    // Starts 20 rows above the y of the call, so marks on either side of that y would be found.
    EXPECT_EQ(pixel_block(record(), 800, 380, 60, 50).lit_pixels(), 0);
    EndFrame();
}

TEST_F(drawing_test, TextSizeSelectsFaceAndBaseline) {
    BeginFrame();
    struct example {
        std::int64_t size;
        int baseline;
    };
    // Ordered by the height of the face and not by the size number: 400 takes a smaller face than
    // 330. The check for growing heights below relies on this order.
    const example examples[] = {{100, 12}, {400, 16}, {330, 23}};
    int previous_height = 0;
    for (std::size_t i = 0; i < std::size(examples); ++i) {
        const int x = 100 + 150 * static_cast<int>(i);
        DrawTextStyled("H", x, 500, examples[i].size, 255, 255, 255);
        const pixel_block glyph(record(), x, 490, 60, 50);
        // "H" stands on the baseline; its height grows with the face.
        EXPECT_EQ(glyph.lowest_lit_row(), 500 + examples[i].baseline - 1) << examples[i].size;
        int top = 490;
        // Reads one row at a time downwards to the first one with ink. The bound at 540 ends the
        // search when nothing was drawn.
        while (top < 540 && pixel_block(record(), x, top, 60, 1).lit_pixels() == 0) {
            ++top;
        }
        const int height = glyph.lowest_lit_row() - top + 1;
        EXPECT_GT(height, previous_height) << examples[i].size;
        previous_height = height;
    }
    EndFrame();
}

// The width the font of a face gives the space.
int space_width(const window_record& record, const font_face& face) {
    // The device context belongs to the record and is used beyond this function, so the font
    // selected before is put back after measuring.
    const HGDIOBJ previous = SelectObject(record.device_context, face.font);
    INT width = 0;
    GetCharWidth32A(record.device_context, ' ', ' ', &width);
    SelectObject(record.device_context, previous);
    return width;
}

TEST_F(drawing_test, SpacesAdvanceByTheirFacesSpaceWidth) {
    BeginFrame();
    // The 15, 20 and 28 px faces, each in the bold face the text takes.
    const std::int64_t sizes[] = {100, 250, 330};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const std::int64_t size = sizes[i];
        SCOPED_TRACE(size);
        const int y = 100 + 120 * static_cast<int>(i);
        DrawTextStyled("ab", 100, y, size, 255, 255, 255);
        // The second line sits 45 pixels lower and the blocks are 40 high, so neither block reads
        // the other's text.
        DrawTextStyled("a b", 100, y + 45, size, 255, 255, 255);
        const int joined_end = pixel_block(record(), 100, y, 200, 40).rightmost_lit_column();
        const int spaced_end = pixel_block(record(), 100, y + 45, 200, 40).rightmost_lit_column();
        // The search gives -1 when nothing is lit; two empty blocks would otherwise yield a
        // difference that means nothing.
        ASSERT_GT(joined_end, 100);
        // The bold face follows its regular face directly in the array, hence the + 1.
        const int advance = space_width(record(), record().fonts[text_face_for_size(size).regular_face + 1]);
        EXPECT_GT(advance, 2);
        // Both lines start at the same x and end in the same "b", so the glyph widths and side
        // bearings cancel out and the difference is the space alone.
        EXPECT_EQ(spaced_end - joined_end, advance);
    }
    EndFrame();
}

// Puts the record's fonts back however a test changed them.
class saved_fonts {
public:
    explicit saved_fonts(window_record& record) : record_(record), fonts_(record.fonts) {}
    // Runs on any way out of the test, also when an ASSERT returns early, so the altered faces do
    // not stay in the record. The record has to outlive this object, which holds only a reference
    // to it.
    ~saved_fonts() { record_.fonts = fonts_; }
    // A copy would write the fonts back a second time, at the end of its own life.
    saved_fonts(const saved_fonts&) = delete;
    saved_fonts& operator=(const saved_fonts&) = delete;

private:
    window_record& record_;
    std::array<font_face, font_face_count> fonts_;
};

TEST_F(drawing_test, TextTakesTheBoldFaceWhereItIsBuiltElseTheRegularOne) {
    constexpr std::size_t regular = 4;  // the 15 px faces of a size below 250
    constexpr std::size_t bold = 5;
    // The cases below are made by taking parts away from complete faces, so both faces have to be
    // complete to begin with.
    ASSERT_NE(record().fonts[regular].list_base, 0U);
    ASSERT_NE(record().fonts[bold].list_base, 0U);
    ASSERT_NE(record().fonts[bold].font, nullptr);
    const saved_fonts restore(record());
    // Copies, because the loop overwrites these two entries of the record.
    const font_face built_regular = record().fonts[regular];
    const font_face built_bold = record().fonts[bold];

    struct example {
        const char* what;
        font_face regular_face;
        font_face bold_face;
    };
    // The bold face is taken only with both its lists and its font. The regular face needs just
    // its lists: the fourth case takes away its font and still expects the regular text.
    const example examples[] = {
        {"both built", built_regular, built_bold},
        {"bold without lists", built_regular, {0, built_bold.font}},
        {"bold without font", built_regular, {built_bold.list_base, nullptr}},
        {"regular without font, bold without lists", {built_regular.list_base, nullptr}, {0, built_bold.font}},
        {"no lists at all", {0, built_regular.font}, {0, built_bold.font}},
    };
    BeginFrame();
    std::vector<pixel_block> drawn;
    for (std::size_t i = 0; i < std::size(examples); ++i) {
        // The faces are exchanged within one frame, so DrawTextStyled has to look them up on each
        // call. The texts start 120 apart and the blocks are 100 wide, which keeps the cases
        // separate.
        record().fonts[regular] = examples[i].regular_face;
        record().fonts[bold] = examples[i].bold_face;
        const int x = 100 + 120 * static_cast<int>(i);
        DrawTextStyled("HWH", x, 400, 100, 255, 255, 255);
        drawn.emplace_back(record(), x, 395, 100, 30);
    }
    const pixel_block& bold_text = drawn[0];
    const pixel_block& regular_text = drawn[1];
    EXPECT_GT(regular_text.lit_pixels(), 10);
    EXPECT_GT(bold_text.lit_pixels(), regular_text.lit_pixels());  // heavier strokes
    EXPECT_TRUE(drawn[2].same_as(regular_text)) << examples[2].what;
    EXPECT_TRUE(drawn[3].same_as(regular_text)) << examples[3].what;
    EXPECT_EQ(drawn[4].lit_pixels(), 0) << examples[4].what;
    EndFrame();
}

// Whatever GL state was left behind, a frame starts from the canvas state
// (no scissor, stencil or depth test, every colour written, alpha blending,
// client pixels), and EndFrame leaves the tests off and the masks open.
TEST_F(drawing_test, FramesStartAndEndFromTheCanvasState) {
    GLint stencil_bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    glClearStencil(7);
    // The mask has to be open for the clear to write the sevens, and the clear comes before the
    // scissor box is enabled, which would limit it to one pixel. BeginFrame then has to clear the
    // sevens against a closed mask.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NEVER, 1, 0);
    glStencilMask(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NEVER);
    // Leaves only green writable. The blend function below turns drawn colours into black, and the
    // small viewport with the shifted matrix would put shapes in the wrong place.
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glViewport(0, 0, 10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(50.0F, 50.0F, 0.0F);

    BeginFrame();
    // The scissor box left behind covers a single pixel in the bottom left corner, so a clear that
    // kept to it would miss the other three corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {999, 0}, {0, 699}, {999, 699}}) {
        EXPECT_PRED2(close_to, pixel(record(), x, y), background) << x << ", " << y;
    }
    if (stencil_bits >= 8) {
        // Starts at 255 so that a read that writes nothing cannot pass for a cleared stencil.
        std::uint8_t stencil = 255;
        glReadPixels(500, 350, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        EXPECT_EQ(stencil, 0);
    }
    // Repeats the first rectangle of RectangleCoversExactlyItsPixels; exact coverage shows that
    // projection, viewport, masks and tests were all set up anew.
    DrawRectRgba(100, 200, 30, 20, 200, 40, 60);
    const pixel_block block(record(), 95, 195, 40, 30);
    expect_coverage(block, 95, 195, 135, 225, {200, 40, 60},
                    [](int x, int y) { return x >= 100 && x < 130 && y >= 200 && y < 220; });

    // Spoils the state again within the frame, so the checks after EndFrame cannot pass on what
    // BeginFrame had set.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(0);
    glStencilFunc(GL_NEVER, 3, 1);
    glStencilOp(GL_ZERO, GL_INCR, GL_INVERT);
    EndFrame();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    std::array<GLboolean, 4> colour_mask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, colour_mask.data());
    EXPECT_EQ(colour_mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
    const std::pair<GLenum, GLint> stencil_state[] = {
        {GL_STENCIL_WRITEMASK, 0xFF},          {GL_STENCIL_FUNC, GL_ALWAYS}, {GL_STENCIL_REF, 0},
        {GL_STENCIL_VALUE_MASK, 0xFF},         {GL_STENCIL_FAIL, GL_KEEP},   {GL_STENCIL_PASS_DEPTH_FAIL, GL_KEEP},
        {GL_STENCIL_PASS_DEPTH_PASS, GL_KEEP},
    };
    for (const auto& [name, expected] : stencil_state) {
        // No state in the table has -1 as its expected value, so a query that fails and writes
        // nothing shows up.
        GLint value = -1;
        glGetIntegerv(name, &value);
        EXPECT_EQ(value, expected) << "state 0x" << std::hex << name;
    }
    // Back to GL's default. With GL_NEVER left in place, anything drawn later with the depth test
    // on would be rejected.
    glDepthFunc(GL_LESS);
}

TEST_F(drawing_test, EndFrameRaisesTheFrameCounterAndSetsTheFrameFlag) {
    // The counter runs on across tests, so only the difference is checked.
    const std::int64_t before = frame_counter().load();
    BeginFrame();
    EndFrame();
    EXPECT_EQ(frame_counter().load(), before + 1);
    // Looks at one bit only; the other bits of the flag may have any value.
    EXPECT_NE(frame_flag().load() & 2U, 0U);
    // An opaque window swaps its buffers; the layered present stays untouched.
    EXPECT_EQ(record().presented, 0);
    EXPECT_EQ(record().frames_presented, 0U);
    EXPECT_EQ(record().dib_section, nullptr);
}

TEST_F(drawing_test, PrimitivesOnAClosedWindowThrowWithTheirNames) {
    close_by_user();
    // The calls with an empty size or an empty text show that the window is checked before the
    // drawing function returns for having nothing to draw.
    const std::pair<std::function<void()>, std::string> primitives[] = {
        {[] { BeginFrame(); }, "BeginFrame"},
        {[] { EndFrame(); }, "EndFrame"},
        {[] { DrawRectRgba(0, 0, 5, 5, 1, 2, 3); }, "DrawRectRgba"},
        {[] { DrawRoundedRectRgba(0, 0, 50, 50, 10, 1, 2, 3); }, "DrawRoundedRectRgba"},
        {[] { DrawRoundedRectRgba(0, 0, 0, 0, 10, 1, 2, 3); }, "DrawRoundedRectRgba"},
        {[] { DrawTextStyled("x", 0, 0, 100, 1, 2, 3); }, "DrawTextStyled"},
        {[] { DrawTextStyled("", 0, 0, 100, 1, 2, 3); }, "DrawTextStyled"},
    };
    const std::int64_t frames = frame_counter().load();
    for (const auto& [primitive, name] : primitives) {
        test::expect_not_open_failure(primitive, name);
    }
    // The EndFrame that threw must not have counted as a frame.
    EXPECT_EQ(frame_counter().load(), frames);
}

// DrawTextStyled asks for the window again as "DrawText", and a rounded
// rectangle too small to round is drawn by DrawRectRgba, which asks again
// too. A close dispatched by that second request throws under its name: the
// first request dispatches 32 queued messages, the close is the 33rd.
TEST_F(drawing_test, CloseSeenByTheSecondRequestIsReportedUnderItsName) {
    const std::pair<std::function<void()>, std::string> primitives[] = {
        {[] { DrawTextStyled("x", 0, 0, 100, 1, 2, 3); }, "DrawText"},
        {[] { DrawRoundedRectRgba(0, 0, 50, 50, 0, 1, 2, 3); }, "DrawRectRgba"},
    };
    for (const auto& [primitive, name] : primitives) {
        // The first round closes the window, so the second has to open a new one.
        if (!IsWindowOpen()) {
            OpenWindow("canvas host test");
        }
        // Read again after the close, which relies on the record staying in place once its window
        // is closed.
        window_record* open = current_window();
        ASSERT_NE(open, nullptr);
        // Lets messages already waiting be handled first, so that the ones posted below are what
        // the first request meets.
        pump_for(50);
        for (int i = 0; i < 32; ++i) {
            // WM_NULL has no effect when dispatched, so it serves as filler. With 31 of them the
            // close would be the 32nd message and would be reported under the first request's
            // name.
            ASSERT_TRUE(PostMessageW(open->window, WM_NULL, 0, 0));
        }
        ASSERT_TRUE(PostMessageW(open->window, WM_CLOSE, 0, 0));
        test::expect_not_open_failure(primitive, name);
        EXPECT_EQ(open->open, 0) << name;
    }
}

}  // namespace
}  // namespace orvo
