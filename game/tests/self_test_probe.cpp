// A Windows program that runs the self-test on a board whose reveal of a
// flagged cell places the mines anyway, so the "flag blocks reveal" check
// fails: the end-to-end test expects that name on standard error and status 2.
#include <memory>

#include "orvo/game/mine_board.h"
#include "orvo/game/self_test.h"

namespace {

class flag_ignoring_board : public orvo::mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        if (index >= 0 && index < cell_count && cells[static_cast<std::size_t>(index)].flagged && !mines_placed) {
            place_mines(index);
            return;
        }
        mine_board::reveal_cell(index);
    }
};

}  // namespace

int main() { orvo::run_self_test(std::make_shared<flag_ignoring_board>()); }
