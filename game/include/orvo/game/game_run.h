// The interactive game: window, frame loop and screen.
#pragma once

#include <memory>

#include "orvo/game/mine_board.h"

namespace orvo {

// Opens the game window, runs the frame loop on `board` until the window is
// no longer open at the head of a frame or Escape is pressed, then closes
// every window. A primitive that finds the window closed in the middle of a
// frame throws kesh_runtime_exception, which is left to the caller.
void run_game(std::shared_ptr<mine_board> board);

}  // namespace orvo
