// The frame loop and the screen against a scripted host: the order of the
// host calls, edge detection of the buttons, the board index arithmetic and
// the drawn items.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fake_canvas.h"
#include "orvo/game/game_run.h"
#include "orvo/game/mine_board.h"
#include "orvo/runtime/exceptions.h"

namespace orvo {
namespace {

using test::fake_frame;
using test::fake_host;

// Logs every board operation before doing it.
class recording_board : public mine_board {
public:
    void reset_board() override {
        operations.push_back("reset");
        mine_board::reset_board();
    }
    void toggle_flag(std::int32_t index) override {
        operations.push_back("flag " + std::to_string(index));
        mine_board::toggle_flag(index);
    }
    void reveal_cell(std::int32_t index) override {
        operations.push_back("reveal " + std::to_string(index));
        mine_board::reveal_cell(index);
    }
    std::vector<std::string> operations;
};

class GameLoop : public ::testing::Test {
protected:
    // Runs the game on `board` through the scripted frames, on a fresh host;
    // returns the host log.
    std::vector<std::string> play(const std::shared_ptr<mine_board>& board, std::vector<fake_frame> frames) {
        fake_host() = {};
        fake_host().frames = std::move(frames);
        run_game(board);
        return fake_host().calls;
    }

    static fake_frame at(std::int64_t x, std::int64_t y, bool left = false, bool right = false) {
        fake_frame frame;
        frame.mouse_x = x;
        frame.mouse_y = y;
        frame.left = left;
        frame.right = right;
        return frame;
    }

    // The log lines from the first BeginFrame to the first EndFrame, both excluded.
    static std::vector<std::string> first_frame_drawing(const std::vector<std::string>& calls) {
        const auto begin = std::find(calls.begin(), calls.end(), "BeginFrame");
        const auto end = std::find(begin, calls.end(), "EndFrame");
        EXPECT_NE(end, calls.end());
        return {begin + 1, end};
    }

    std::shared_ptr<recording_board> board = std::make_shared<recording_board>();
};

std::string unrevealed_cell(int index) {
    return "DrawRoundedRectRgba " + std::to_string(420 + index % 9 * 55) + " " + std::to_string(163 + index / 9 * 55) +
           " 49 49 9 42 79 73";
}

TEST_F(GameLoop, IdleFrameCallsTheHostInOrder) {
    std::vector<std::string> expected = {
        "OpenWindow Tarnel / Orvo Minesweeper",
        "IsWindowOpen",
        "MouseDown LEFT",
        "MouseDown RIGHT",
        "KeyPressed R",
        "MouseX",  // off the board (-1): the first test fails
        "BeginFrame",
        "DrawTextStyled \"ORVO / OPEN SOURCE PLAYGROUND\" 34 25 150 139 169 169",
        "DrawTextStyled \"Tarnel mines\" 34 57 330 221 233 230",
        "DrawTextStyled \"A patient little puzzle. Nine by nine. Ten hidden mines.\" 36 111 150 139 169 169",
        "DrawTextStyled \"Find a safe path.\" 36 230 330 221 233 230",
        "DrawTextStyled \"LEFT CLICK / REVEAL\" 38 309 150 139 169 169",
        "DrawTextStyled \"RIGHT CLICK / FLAG\" 38 345 150 139 169 169",
        "DrawTextStyled \"Your first patch is always safe.\" 38 407 150 139 169 169",
        "MouseX",  // hover test of the button face
        "DrawRoundedRectRgba 36 524 190 44 10 48 116 96",
        "DrawTextStyled \"New tarnel / R\" 51 535 250 221 233 230",
    };
    for (int i = 0; i < 81; ++i) expected.push_back(unrevealed_cell(i));
    for (const char* tail :
         {"EndFrame", "KeyPressed ESCAPE", "SleepMilliseconds 16", "IsWindowOpen", "CloseAllWindows"}) {
        expected.push_back(tail);
    }
    EXPECT_EQ(play(board, {at(-1, -1)}), expected);
    EXPECT_TRUE(board->operations.empty());
}

TEST_F(GameLoop, ClickOnTheBoardQueriesTheCursorInOrder) {
    const std::vector<std::string> calls = play(board, {at(500, 200, true, true)});
    const std::vector<std::string> head(calls.begin() + 2, std::find(calls.begin(), calls.end(), "BeginFrame"));
    EXPECT_EQ(head, (std::vector<std::string>{"MouseDown LEFT", "MouseDown RIGHT", "KeyPressed R", "MouseX",
                                              "MouseX",                                // button: 500 > 35, not <= 225
                                              "MouseX", "MouseX", "MouseY", "MouseY",  // board bounds
                                              "MouseY", "MouseX"}));                   // the index
    // Flag first, then the reveal refused on the flagged cell is still asked for.
    EXPECT_EQ(board->operations, (std::vector<std::string>{"flag 1", "reveal 1"}));
}

TEST_F(GameLoop, CellIndexTakesTheSecondQueriesWithTruncatingDivision) {
    struct index_case {
        std::int64_t y, x;
        std::string operation;
    };
    // The cursor passes the bounds tests, then moves before the index queries.
    for (const index_case& c : std::vector<index_case>{
             {273, 639, "reveal 21"},  // row 2, column 3 (last pixel of the gap)
             {218, 400, "reveal 9"},   // -20 / 55 is 0, not -1
             {100, 430, "reveal -9"},  // -63 / 55 is -1: off the board, ignored by it
             {163, 470, "reveal 0"},   // the gap after column 0 belongs to it
         }) {
        SCOPED_TRACE(c.operation);
        board = std::make_shared<recording_board>();
        fake_frame frame = at(0, 0, true);
        frame.mouse_x_calls = {0, 420, 914, c.x};  // button test, bounds, index
        frame.mouse_y_calls = {163, 657, c.y};
        play(board, {frame});
        EXPECT_EQ(board->operations, std::vector<std::string>{c.operation});
    }
}

TEST_F(GameLoop, BoardBoundsAreInclusive) {
    struct bounds_case {
        std::int64_t x, y;
        bool on_board;
    };
    for (const bounds_case& c : std::vector<bounds_case>{{420, 163, true},
                                                         {914, 657, true},
                                                         {419, 300, false},
                                                         {915, 300, false},
                                                         {600, 162, false},
                                                         {600, 658, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        board = std::make_shared<recording_board>();
        play(board, {at(c.x, c.y, false, true)});
        EXPECT_EQ(board->operations.size(), c.on_board ? 1u : 0u);
    }
}

TEST_F(GameLoop, HeldButtonsActOnlyOnTheirFirstFrame) {
    const fake_frame centre_left = at(640, 383, true);  // cell 40
    const fake_frame centre_right = at(640, 383, false, true);
    const fake_frame centre_idle = at(640, 383);
    play(board, {centre_left, centre_left, centre_left, centre_idle, centre_left, at(425, 168, false, true),
                 at(425, 168, false, true), at(425, 168), centre_right});
    EXPECT_EQ(board->operations, (std::vector<std::string>{"reveal 40", "reveal 40", "flag 0", "flag 40"}));
}

TEST_F(GameLoop, NewFieldComesBeforeTheRevealOfTheSameFrame) {
    fake_frame frame = at(640, 383, true);
    frame.key_r = true;
    play(board, {frame});
    EXPECT_EQ(board->operations, (std::vector<std::string>{"reset", "reveal 40"}));
    EXPECT_TRUE(board->mines_placed);
}

TEST_F(GameLoop, ButtonHoverAreaStartsNewFieldsAndLightsTheFace) {
    struct hover_case {
        std::int64_t x, y;
        bool hovered;
    };
    for (const hover_case& c : std::vector<hover_case>{{35, 540, false},
                                                       {36, 540, true},
                                                       {225, 540, true},
                                                       {226, 540, false},
                                                       {100, 523, false},
                                                       {100, 524, true},
                                                       {100, 567, true},
                                                       {100, 568, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        board = std::make_shared<recording_board>();
        const std::vector<std::string> drawn = first_frame_drawing(play(board, {at(c.x, c.y, true)}));
        EXPECT_EQ(board->operations, c.hovered ? std::vector<std::string>{"reset"} : std::vector<std::string>{});
        const std::string face = c.hovered ? "DrawRoundedRectRgba 36 524 190 44 10 60 128 108"
                                           : "DrawRoundedRectRgba 36 524 190 44 10 48 116 96";
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), face), drawn.end());
    }
}

TEST_F(GameLoop, EscapeEndsAfterThePresentedFrameWithoutSleeping) {
    fake_frame escape = at(-1, -1);
    escape.key_escape = true;
    const std::vector<std::string> calls = play(board, {escape, at(-1, -1)});
    const std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"EndFrame", "KeyPressed ESCAPE", "CloseAllWindows"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BeginFrame"), 1);
}

bool needs_the_window(const std::string& call) {
    for (const char* name : {"MouseX", "MouseY", "BeginFrame", "EndFrame", "Draw"}) {
        if (call.starts_with(name)) return true;
    }
    return false;
}

std::size_t window_calls_in(const std::vector<std::string>& calls) {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), needs_the_window));
}

TEST_F(GameLoop, CloseHandledAnywhereInAFrameEndsTheGameNormally) {
    // A lost field with the cursor on the board: every kind of primitive
    // that needs the window is called in the frame, discs included.
    board->reveal_cell(40);
    board->reveal_cell(1);
    ASSERT_TRUE(board->lost);
    const std::size_t frame_calls = window_calls_in(play(board, {at(640, 383)}));
    ASSERT_GT(frame_calls, 90u);

    // The close is dispatched inside the n-th of them: the primitive refuses,
    // the game finds the window closed and ends as after any other close.
    for (std::size_t n = 1; n <= frame_calls; ++n) {
        SCOPED_TRACE(n);
        fake_frame closing = at(640, 383);
        closing.closed_in_call = n;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_NO_THROW(play(board, {closing, at(640, 383)}));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        const std::vector<std::string>& calls = fake_host().calls;
        EXPECT_EQ(window_calls_in(calls), n) << "the frame went on after the refused primitive";
        EXPECT_TRUE(needs_the_window(calls[calls.size() - 3]));
        EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
                  (std::vector<std::string>{"IsWindowOpen", "CloseAllWindows"}));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "SleepMilliseconds 16"), 0);
    }
}

TEST_F(GameLoop, FailureWithTheWindowStillOpenReachesTheEntry) {
    fake_frame failing = at(640, 383);
    failing.fails_in = "EndFrame";
    fake_host() = {};
    fake_host().frames = {failing, at(640, 383)};
    try {
        run_game(board);
        ADD_FAILURE() << "run_game returned";
    } catch (const kesh_runtime_exception& e) {
        EXPECT_STREQ(e.what(), "window.canvas: scripted failure in EndFrame");
    }
    // Nothing more is called: no sleep, no check of the window, no close.
    const std::vector<std::string>& calls = fake_host().calls;
    EXPECT_EQ(calls.back(), "EndFrame");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "IsWindowOpen"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CloseAllWindows"), 0);
}

TEST_F(GameLoop, CloseHandledAtTheHeadOfTheLoopEndsTheGameNormally) {
    // IsWindowOpen answers false on its third call: the close was dispatched
    // there, after two whole frames.
    const std::vector<std::string> calls = play(board, {at(-1, -1), at(-1, -1)});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndFrame"), 2);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"SleepMilliseconds 16", "IsWindowOpen", "CloseAllWindows"}));
}

TEST_F(GameLoop, LostFieldShowsDiscsFlagsAndStatus) {
    board->reveal_cell(40);  // mines at 1, 6, 8, 16, 18, 27, 33, 53, 55, 64
    board->reveal_cell(2);   // already open, count 1
    board->toggle_flag(6);
    board->reveal_cell(1);
    ASSERT_TRUE(board->lost);
    const std::vector<std::string> drawn = first_frame_drawing(play(board, {at(-1, -1)}));
    const auto has = [&](const std::string& line) {
        return std::find(drawn.begin(), drawn.end(), line) != drawn.end();
    };

    EXPECT_TRUE(has("DrawTextStyled \"A hidden mine. Try again.\" 36 230 330 221 233 230"));
    EXPECT_TRUE(has("DrawTextStyled \"F\" 767 175 250 221 233 230"));  // flagged mine 6 keeps its F
    EXPECT_TRUE(has("DrawTextStyled \"1\" 547 175 250 221 233 230"));  // revealed count of cell 2
    EXPECT_TRUE(has("DrawRoundedRectRgba 475 163 49 49 9 25 44 49"));  // the revealed mine

    // The disc of the revealed mine 1 at (475, 163), row by row.
    const int half_widths[19] = {0, 4, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 8, 8, 7, 7, 6, 4, 0};
    const auto first_row = std::find(drawn.begin(), drawn.end(), "DrawRectRgba 499 178 1 1 224 142 126");
    ASSERT_NE(first_row, drawn.end());
    for (int j = 0; j < 19; ++j) {
        const int h = half_widths[j];
        EXPECT_EQ(*(first_row + j), "DrawRectRgba " + std::to_string(499 - h) + " " + std::to_string(178 + j) + " " +
                                        std::to_string(2 * h + 1) + " 1 224 142 126");
    }
    // Nine unflagged mines show a disc of 19 rows; the flagged one does not.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& line) { return line.ends_with(" 224 142 126"); }),
              9 * 19);
}

TEST_F(GameLoop, WonFieldStatus) {
    board->reveal_cell(40);
    const std::vector<board_cell> cells = board->cells;
    for (int i = 0; i < 81; ++i) {
        if (!cells[static_cast<std::size_t>(i)].mine) board->reveal_cell(i);
    }
    ASSERT_TRUE(board->won);
    const std::vector<std::string> drawn = first_frame_drawing(play(board, {at(-1, -1)}));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "DrawTextStyled \"Every safe cell found.\" 36 230 330 221 233 230"),
              drawn.end());
}

}  // namespace
}  // namespace orvo
