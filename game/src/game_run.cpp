// The game run: opens the window, turns mouse and key input into board
// operations once per frame, draws the screen and closes the windows at the end.
#include "orvo/game/game_run.h"

#include <cstdint>

#include "game_screen.h"
#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"

namespace orvo {
namespace {

// Button states of the previous frame: only a change to down acts.
struct button_memory {
    bool left = false;
    bool right = false;
};

// Board operations of one frame: new field, then flag and reveal under the cursor.
void apply_input(mine_board& board, bool click, bool right_edge, bool new_field_key) {
    if (new_field_key || (click && new_game_button_hovered())) {
        board.reset_board();
    }
    // Every query is a separate call: the cursor may move between them, and an
    // index that then falls off the board is ignored by the board itself.
    if (MouseX() >= board_x && MouseX() <= board_right && MouseY() >= board_y && MouseY() <= board_bottom) {
        const std::int64_t row = (MouseY() - board_y) / cell_pitch;
        const std::int64_t column = (MouseX() - board_x) / cell_pitch;
        // Client coordinates are 32-bit, so the index always fits.
        const auto cell = static_cast<std::int32_t>(row * mine_board::side + column);
        if (right_edge) {
            board.toggle_flag(cell);
        }
        if (click) {
            board.reveal_cell(cell);
        }
    }
}

// One pass of the loop after the window was found open; false when Escape
// ends the game.
bool run_frame(mine_board& board, button_memory& previous) {
    const bool left = MouseDown("LEFT");
    const bool click = left && !previous.left;
    const bool right = MouseDown("RIGHT");
    // Asked every frame, so a pending press of R is consumed now.
    const bool new_field_key = KeyPressed("R");
    apply_input(board, click, right && !previous.right, new_field_key);

    BeginFrame();
    draw_screen(board);
    EndFrame();
    if (KeyPressed("ESCAPE")) {
        return false;
    }
    SleepMilliseconds(16);
    previous = {left, right};
    return true;
}

// The frame loop until the window is found closed at the head of a frame or
// Escape is pressed.
void run_frames(mine_board& board) {
    button_memory previous;
    while (IsWindowOpen()) {
        if (!run_frame(board, previous)) {
            return;
        }
    }
}

bool is_window_not_open(const kesh_runtime_exception& failure) {
    return failure.info().message.starts_with(window_not_open_message);
}

}  // namespace

void run_game(std::shared_ptr<mine_board> board) {
    OpenWindow("Tarnel / Orvo Minesweeper");
    try {
        run_frames(*board);
    } catch (const kesh_runtime_exception& failure) {
        // Every primitive dispatches pending messages first, so a close of the
        // window can be handled anywhere in a frame; the next primitive that
        // needs the window then refuses. For the player that is an ordinary
        // close. Any other failure, or one while the window is still open,
        // is left to the caller.
        if (!is_window_not_open(failure) || IsWindowOpen()) {
            throw;
        }
    }
    CloseAllWindows();
}

}  // namespace orvo
