// The interactive game: window, frame loop and screen.
#pragma once

#include <memory>

#include "orvo/game/mine_board.h"

namespace orvo {

// Opens the game window, runs the frame loop on `board` until the window is
// closed (wherever in a frame the close is handled) or Escape is pressed,
// then closes every window. A failure of the bring-up, or of a primitive
// while the window is still open, reaches the caller as the host's
// kesh_runtime_exception.
void run_game(std::shared_ptr<mine_board> board);

}  // namespace orvo
