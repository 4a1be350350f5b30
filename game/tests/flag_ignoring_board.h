// A board with one broken rule for the self-test's failure path: revealing a
// flagged cell before the first reveal places the mines anyway, which the
// "flag blocks reveal" check must catch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvo/game/mine_board.h"

namespace orvo::test {

class flag_ignoring_board : public mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        if (index >= 0 && index < cell_count && cells[static_cast<std::size_t>(index)].flagged && !mines_placed) {
            place_mines(index);
            return;
        }
        mine_board::reveal_cell(index);
    }
};

}  // namespace orvo::test
