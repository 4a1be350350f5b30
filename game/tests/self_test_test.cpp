// The self-test's outcome on the real board and on a board with a broken rule.
#include <gtest/gtest.h>

#include <memory>

#include "flag_ignoring_board.h"
#include "orvo/game/self_test.h"

namespace orvo {
namespace {

TEST(SelfTestDeathTest, PassesOnTheRealBoard) {
    EXPECT_EXIT(run_self_test(std::make_shared<mine_board>()), ::testing::ExitedWithCode(0), "^$");
}

TEST(SelfTestDeathTest, FailedCheckExitsTwoWithItsName) {
    EXPECT_EXIT(run_self_test(std::make_shared<test::flag_ignoring_board>()), ::testing::ExitedWithCode(2),
                "^flag blocks reveal\n$");
}

TEST(CheckOrExitDeathTest, PassingCheckReturns) {
    check_or_exit(true, "never shown");
    SUCCEED();
}

}  // namespace
}  // namespace orvo
