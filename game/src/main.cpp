// Entry point of Tarnel mines: the self-test under ORVO_EXAMPLE_TEST=1,
// otherwise the game; any std::exception ends the program with status 1.
#include <exception>
#include <iostream>
#include <memory>

#include "orvo/game/game_run.h"
#include "orvo/game/mine_board.h"
#include "orvo/game/self_test.h"
#include "orvo/runtime/environment.h"

int main(int, char**) {
    try {
        const auto board = std::make_shared<orvo::mine_board>();
        if (orvo::read_environment("ORVO_EXAMPLE_TEST") == "1") {
            orvo::run_self_test(board);
        }
        orvo::run_game(board);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
