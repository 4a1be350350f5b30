// The frame loop and the screen against a scripted host: the order of the
// host calls, edge detection of the buttons, the board index arithmetic and
// what the player sees in the presented frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_canvas.h"
#include "orvo/game/game_run.h"
#include "orvo/game/mine_board.h"
#include "orvo/runtime/exceptions.h"
#include "screen_view.h"

namespace orvo {
namespace {

using test::fake_frame;
using test::fake_host;
using test::rgb;
using test::screen_view;
using test::seen_text;

constexpr rgb button_face{48, 116, 96};
constexpr rgb lit_button_face{60, 128, 108};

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

    // What the player sees in frame `frame` (counted from 1) of the last play.
    static screen_view seen_in(std::size_t frame) { return test::view_of_frame(fake_host().draws, frame); }

    std::shared_ptr<recording_board> board = std::make_shared<recording_board>();
};

bool is_drawing(const std::string& call) { return call.starts_with("Draw"); }

TEST_F(GameLoop, IdleFrameCallsTheHostInOrder) {
    std::vector<std::string> calls = play(board, {at(-1, -1)});
    // The drawings are checked as the player sees them (below); here only the
    // calls around them.
    calls.erase(std::remove_if(calls.begin(), calls.end(), is_drawing), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "OpenWindow Tarnel / Orvo Minesweeper",
                         "IsWindowOpen",
                         "MouseDown LEFT",
                         "MouseDown RIGHT",
                         "KeyPressed R",
                         "MouseX",  // off the board (-1): the first test fails
                         "BeginFrame",
                         "MouseX",  // hover test of the button face
                         "EndFrame",
                         "KeyPressed ESCAPE",
                         "SleepMilliseconds 16",
                         "IsWindowOpen",
                         "CloseAllWindows",
                     }));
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
        play(board, {at(c.x, c.y, true)});
        EXPECT_EQ(board->operations, c.hovered ? std::vector<std::string>{"reset"} : std::vector<std::string>{});
        EXPECT_EQ(seen_in(1).button_faces, std::vector<rgb>{c.hovered ? lit_button_face : button_face});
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

// The texts beside the board, top to bottom, with the status line of the field.
std::vector<seen_text> texts_beside_the_board(const std::string& status) {
    const rgb label{139, 169, 169};
    const rgb heading{221, 233, 230};
    return {
        {"ORVO / OPEN SOURCE PLAYGROUND", 34, 25, 150, label},
        {"Tarnel mines", 34, 57, 330, heading},
        {"A patient little puzzle. Nine by nine. Ten hidden mines.", 36, 111, 150, label},
        {status, 36, 230, 330, heading},
        {"LEFT CLICK / REVEAL", 38, 309, 150, label},
        {"RIGHT CLICK / FLAG", 38, 345, 150, label},
        {"Your first patch is always safe.", 38, 407, 150, label},
        {"New tarnel / R", 51, 535, 250, heading},  // on the button face
    };
}

void reveal_every_safe_cell(mine_board& field) {
    const std::vector<board_cell> cells = field.cells;
    for (int i = 0; i < 81; ++i) {
        if (!cells[static_cast<std::size_t>(i)].mine) field.reveal_cell(i);
    }
}

TEST_F(GameLoop, ScreenShowsTheFieldAsItStands) {
    struct screen_case {
        std::string name;
        std::function<void(mine_board&)> before;  // board operations before the game starts
        std::vector<fake_frame> frames;           // what is seen in the last one is checked
        std::string status;
        std::vector<std::string> board;  // see screen_view::board
    };
    // The first field from seed 71 opened at cell 40 has its mines at 1, 6, 8,
    // 16, 18, 27, 33, 53, 55 and 64.
    const std::vector<screen_case> cases = {
        {"fresh field",
         [](mine_board&) {},
         {at(-1, -1)},
         "Find a safe path.",
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########"}},
        // Right click in the gap after the last cell, then a left click on the
        // centre: the frame of the click already shows the opened field.
        {"flag, then first reveal",
         [](mine_board&) {},
         {at(912, 655, false, true), at(640, 383, true)},
         "Find a safe path.",
         {"##1..1###", "#21..1###", "#2...1###", "#2...1###", "#1...112#", "#11....1#", "##2....11", "##2......",
          "##1.....F"}},
        // Every unflagged mine shows the disc, the revealed one on an open
        // cell; the flagged mine at 6 keeps its flag.
        {"lost field",
         [](mine_board& field) {
             field.reveal_cell(40);
             field.reveal_cell(2);
             field.toggle_flag(6);
             field.reveal_cell(1);
         },
         {at(-1, -1)},
         "A hidden mine. Try again.",
         {"#@1..1F#*", "#21..1#*#", "*2...1###", "*2...1*##", "#1...112#", "#11....1*", "#*2....11", "#*2......",
          "##1......"}},
        {"won field",
         [](mine_board& field) {
             field.reveal_cell(40);
             reveal_every_safe_cell(field);
         },
         {at(-1, -1)},
         "Every safe cell found.",
         {"1#1..1#3#", "221..12#2", "#2...1221", "#2...1#1.", "11...1121", "111....1#", "2#2....11", "2#2......",
          "111......"}},
    };
    for (const screen_case& c : cases) {
        SCOPED_TRACE(c.name);
        board = std::make_shared<recording_board>();
        c.before(*board);
        play(board, c.frames);
        const screen_view seen = seen_in(c.frames.size());
        EXPECT_EQ(seen.texts, texts_beside_the_board(c.status));
        EXPECT_EQ(seen.button_faces, std::vector<rgb>{button_face});
        EXPECT_EQ(seen.board, c.board);
        EXPECT_EQ(seen.stray, std::vector<std::string>{});
        // Nothing is drawn outside a frame, where it would never be presented.
        for (const test::fake_draw& draw : fake_host().draws) EXPECT_NE(draw.frame, 0u);
    }
}

}  // namespace
}  // namespace orvo
