// The self-test's outcome on the real board and on a board with a broken rule.
#include <gtest/gtest.h>

#include <memory>

#include "orvo/game/self_test.h"

namespace orvo {
namespace {

// Reveals even flagged cells' neighbourhoods: a reveal places mines regardless
// of the flag, which the "flag blocks reveal" check must catch.
class flag_ignoring_board : public mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        if (index >= 0 && index < 81 && cells[static_cast<std::size_t>(index)].flagged && !mines_placed) {
            place_mines(index);
            return;
        }
        mine_board::reveal_cell(index);
    }
};

TEST(SelfTestDeathTest, PassesOnTheRealBoard) {
    EXPECT_EXIT(run_self_test(std::make_shared<mine_board>()), testing::ExitedWithCode(0), "^$");
}

TEST(SelfTestDeathTest, FailedCheckExitsTwoWithItsName) {
    EXPECT_EXIT(run_self_test(std::make_shared<flag_ignoring_board>()), testing::ExitedWithCode(2),
                "^flag blocks reveal\n$");
}

TEST(CheckOrExitDeathTest, PassingCheckReturns) {
    check_or_exit(true, "never shown");
    SUCCEED();
}

}  // namespace
}  // namespace orvo
