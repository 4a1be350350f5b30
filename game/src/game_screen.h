// The game's screen: the text styles, the new-game button's hover test and
// the drawing of one whole frame (texts, button and the nine-by-nine cells).
#pragma once

#include <cstdint>
#include <string>

#include "orvo/game/mine_board.h"

namespace orvo {

// The board on the screen: cell 0 at (420, 163), cells 55 pixels apart. The
// hit area runs to x 914 and y 657, so the gaps between cells belong to the
// cell above and to the left of them.
inline constexpr std::int64_t board_x = 420;
inline constexpr std::int64_t board_y = 163;
inline constexpr std::int64_t cell_pitch = 55;
inline constexpr std::int64_t board_right = board_x + mine_board::side * cell_pitch - 1;
inline constexpr std::int64_t board_bottom = board_y + mine_board::side * cell_pitch - 1;

// Small text in the label colour (the 15-pixel face).
void draw_label(const std::string& text, std::int64_t x, std::int64_t y);
// Heading text: below 150 the 20-pixel face, otherwise the 28-pixel face.
void draw_heading(const std::string& text, std::int64_t x, std::int64_t y, std::int64_t size);
// Whether the cursor lies over the "New tarnel / R" button (x 36..225,
// y 524..567); a cursor outside the window (-1) never does.
bool new_game_button_hovered();
// Draws every screen item of one frame, in painting order.
void draw_screen(const mine_board& board);

}  // namespace orvo
