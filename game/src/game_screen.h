// The game's screen: the text styles, the new-game button's hover test and
// the drawing of one whole frame (texts, button and the nine-by-nine cells).
#pragma once

#include <cstdint>
#include <string>

#include "orvo/game/mine_board.h"

namespace orvo {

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
