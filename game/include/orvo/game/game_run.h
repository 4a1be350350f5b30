// The interactive game: window, frame loop and screen.
#pragma once

#include <memory>

#include "orvo/game/mine_board.h"

namespace orvo {

// Opens the game window, runs the frame loop on `board` until the window is
// closed or Escape is pressed, then closes every window.
void run_game(std::shared_ptr<mine_board> board);

}  // namespace orvo
