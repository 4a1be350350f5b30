// Drawing of the game screen in client pixels of the 1000 by 700 window.
#include "game_screen.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "orvo/canvas_host/canvas.h"

namespace orvo {
namespace {

constexpr std::int64_t cell_size = 49;
constexpr std::int64_t cell_radius = 9;

// The later test wins, so a board with both flags set would read as won.
const char* status_text(const mine_board& board) {
    const char* status = "Find a safe path.";
    if (board.lost) {
        status = "A hidden mine. Try again.";
    }
    if (board.won) {
        status = "Every safe cell found.";
    }
    return status;
}

// A disc of 19 one-pixel rows centred at (x + 24, y + 24).
void draw_mine_disc(std::int64_t x, std::int64_t y) {
    // The half-width follows from the circle of radius 9: row 0 gives 0 and is 1 pixel wide, row 1
    // gives sqrt(17), rounded to 4, and is 9 wide, row 9 gives 9 and is 19 wide. The root's
    // argument never drops below 0, as `rise` stays within -9 to 9.
    for (std::int64_t j = 0; j <= 18; ++j) {
        const float rise = static_cast<float>(j - 9);
        const std::int64_t half = std::lround(std::sqrt(81.0f - rise * rise));
        DrawRectRgba(x + 24 - half, y + 15 + j, 2 * half + 1, 1, 224, 142, 126);
    }
}

void draw_cell(const mine_board& board, const board_cell& cell, std::int64_t index) {
    // Index 32 lands in column 5, row 3.
    const std::int64_t x = board_x + index % mine_board::side * cell_pitch;
    const std::int64_t y = board_y + index / mine_board::side * cell_pitch;
    if (cell.revealed) {
        DrawRoundedRectRgba(x, y, cell_size, cell_size, cell_radius, 25, 44, 49);
    } else {
        DrawRoundedRectRgba(x, y, cell_size, cell_size, cell_radius, 42, 79, 73);
    }
    // The order decides what a lost field shows: a flag on an unrevealed cell hides the mine
    // beneath it, while other mines appear even on unrevealed tiles. A revealed cell with a count
    // of 0 stays blank.
    if (cell.flagged && !cell.revealed) {
        draw_heading("F", x + 17, y + 12, 120);
    } else if (cell.mine && board.lost) {
        draw_mine_disc(x, y);
    } else if (cell.revealed && cell.mine_count >= 1) {
        draw_heading(std::to_string(cell.mine_count), x + 17, y + 12, 120);
    }
}

}  // namespace

void draw_label(const std::string& text, std::int64_t x, std::int64_t y) {
    DrawTextStyled(text, x, y, 150, 139, 169, 169);
}

void draw_heading(const std::string& text, std::int64_t x, std::int64_t y, std::int64_t size) {
    // `size` only selects between two values: 155 and 210 give 330, 100 and 120 give 250.
    DrawTextStyled(text, x, y, size < 150 ? 250 : 330, 221, 233, 230);
}

bool new_game_button_hovered() {
    // Each query is its own call, made only while the earlier ones held.
    return MouseX() > 35 && MouseX() <= 225 && MouseY() >= 524 && MouseY() <= 567;
}

void draw_screen(const mine_board& board) {
    draw_label("ORVO / OPEN SOURCE PLAYGROUND", 34, 25);
    draw_heading("Tarnel mines", 34, 57, 210);
    draw_label("A patient little puzzle. Nine by nine. Ten hidden mines.", 36, 111);
    draw_heading(status_text(board), 36, 230, 155);
    draw_label("LEFT CLICK / REVEAL", 38, 309);
    draw_label("RIGHT CLICK / FLAG", 38, 345);
    draw_label("Your first patch is always safe.", 38, 407);
    if (new_game_button_hovered()) {
        DrawRoundedRectRgba(36, 524, 190, 44, 10, 60, 128, 108);
    } else {
        DrawRoundedRectRgba(36, 524, 190, 44, 10, 48, 116, 96);
    }
    // Drawn after the rectangle, which would otherwise cover it.
    draw_heading("New tarnel / R", 51, 535, 100);

    // The loop walks a copy of the cells, while draw_cell still reads `lost` from the board
    // itself.
    const std::vector<board_cell> cells = board.cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        draw_cell(board, cells[i], static_cast<std::int64_t>(i));
    }
}

}  // namespace orvo
