// The five fixed rule checks of the self-test, driven through the board's
// virtual operations.
#include "orvo/game/self_test.h"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace orvo {

// Plays two fields on one board in a fixed order, each check building on the state the steps
// before it left. The first failed check prints its name to stderr and ends the process with
// status 2; passing them all ends it with 0, so control never returns to the caller.
void check_or_exit(bool ok, std::string_view name) {
    if (!ok) {
        std::cerr << name << std::endl;
        std::exit(2);
    }
}

void run_self_test(std::shared_ptr<mine_board> board) {
    board->reveal_cell(40);
    check_or_exit(!board->lost && board->cells[40].mine_count == 0, "first click safety");

    int mines = 0;
    for (const board_cell& cell : board->cells) {
        mines += cell.mine ? 1 : 0;
    }
    check_or_exit(mines == 10, "exact mine count");

    const std::vector<board_cell> first_field = board->cells;
    // Reopening an open cell is allowed, and once the field is won the remaining calls return at
    // once.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(first_field.size()); ++i) {
        if (!first_field[static_cast<std::size_t>(i)].mine) {
            board->reveal_cell(i);
        }
    }
    check_or_exit(board->won != 0, "all safe cells win");

    board->reset_board();
    board->toggle_flag(0);
    board->reveal_cell(0);
    check_or_exit(!board->mines_placed, "flag blocks reveal");

    // Lifting the flag lets this reveal lay the mines, giving the loop one to hit.
    board->toggle_flag(0);
    board->reveal_cell(0);
    const std::vector<board_cell> second_field = board->cells;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(second_field.size()); ++i) {
        if (second_field[static_cast<std::size_t>(i)].mine) {
            board->reveal_cell(i);
            break;
        }
    }
    check_or_exit(board->lost != 0, "mine loses");

    std::cout << "minesweeper: pass" << std::endl;
    std::exit(0);
}

}  // namespace orvo
