// The built-in rule checks that run instead of the game when ORVO_EXAMPLE_TEST
// is "1".
#pragma once

#include <memory>
#include <string_view>

#include "orvo/game/mine_board.h"

namespace orvo {

// Ends the process with status 2 after writing `name` and a line end to
// standard error, unless `ok` holds.
void check_or_exit(bool ok, std::string_view name);

// Runs the five checks on `board` (a board as constructed) and ends the
// process: status 0 after "minesweeper: pass", status 2 at the first failure.
[[noreturn]] void run_self_test(std::shared_ptr<mine_board> board);

}  // namespace orvo
