// The self-test's outcome on the real board and on boards that each break the
// one rule a check is there for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "flag_ignoring_board.h"
#include "orvo/game/self_test.h"

namespace orvo {
namespace {

// The block kept free of mines lies one cell to the right of the first
// reveal, so the centre is opened beside a mine.
class shifted_safe_block_board : public mine_board {
public:
    void place_mines(std::int32_t first) override { mine_board::place_mines(first + 1); }
};

// Every reveal ends the field, mine or not.
class every_reveal_loses_board : public mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        mine_board::reveal_cell(index);
        lost = 1;
    }
};

// Each placement draws its ten mines twice.
class double_placement_board : public mine_board {
public:
    void place_mines(std::int32_t first) override {
        mine_board::place_mines(first);
        mine_board::place_mines(first);
    }
};

// Revealing the last safe cell never wins.
class never_won_board : public mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        mine_board::reveal_cell(index);
        won = 0;
    }
};

// A revealed mine opens like any other cell instead of ending the field.
class mine_harmless_board : public mine_board {
public:
    void reveal_cell(std::int32_t index) override {
        if (mines_placed && is_mine(index)) {
            cells[static_cast<std::size_t>(index)].revealed = 1;
            return;
        }
        mine_board::reveal_cell(index);
    }

private:
    bool is_mine(std::int32_t index) const {
        return index >= 0 && index < cell_count && cells[static_cast<std::size_t>(index)].mine;
    }
};

// A flag, once set, never comes off: the second field's reveal of the
// flagged corner is refused, so no mine is there to be revealed.
class sticky_flag_board : public mine_board {
public:
    void toggle_flag(std::int32_t index) override {
        if (index >= 0 && index < cell_count && !cells[static_cast<std::size_t>(index)].flagged) {
            mine_board::toggle_flag(index);
        }
    }
};

// Runs the self-test with standard output sent to standard error, so that a
// death test sees both in the order written.
[[noreturn]] void run_self_test_into_stderr(std::shared_ptr<mine_board> board) {
    std::cout.rdbuf(std::cerr.rdbuf());
    run_self_test(std::move(board));
}

TEST(SelfTestDeathTest, PassesOnTheRealBoard) {
    EXPECT_EXIT(run_self_test_into_stderr(std::make_shared<mine_board>()), ::testing::ExitedWithCode(0),
                "^minesweeper: pass\n$");
}

TEST(SelfTestDeathTest, EachBrokenRuleFailsItsCheckAloneWithStatusTwo) {
    struct broken_rule {
        std::function<std::shared_ptr<mine_board>()> make;
        std::string check;
    };
    const std::vector<broken_rule> cases = {
        {[] { return std::make_shared<shifted_safe_block_board>(); }, "first click safety"},
        {[] { return std::make_shared<every_reveal_loses_board>(); }, "first click safety"},
        {[] { return std::make_shared<double_placement_board>(); }, "exact mine count"},
        {[] { return std::make_shared<never_won_board>(); }, "all safe cells win"},
        {[] { return std::make_shared<test::flag_ignoring_board>(); }, "flag blocks reveal"},
        {[] { return std::make_shared<mine_harmless_board>(); }, "mine loses"},
        {[] { return std::make_shared<sticky_flag_board>(); }, "mine loses"},
    };
    for (const broken_rule& c : cases) {
        SCOPED_TRACE(c.check);
        // Only the name and a line end: no later check runs, nothing is passed.
        EXPECT_EXIT(run_self_test_into_stderr(c.make()), ::testing::ExitedWithCode(2), "^" + c.check + "\n$");
    }
}

TEST(CheckOrExitDeathTest, FailingCheckWritesItsNameAndExitsTwo) {
    EXPECT_EXIT(check_or_exit(false, "some rule"), ::testing::ExitedWithCode(2), "^some rule\n$");
}

TEST(CheckOrExitDeathTest, PassingCheckReturnsSilently) {
    EXPECT_EXIT(
        {
            check_or_exit(true, "never shown");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace orvo
