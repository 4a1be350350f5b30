// The board's rules, checked against fields worked out from the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "orvo/game/mine_board.h"

namespace orvo {
namespace {

std::vector<int> mine_positions(const mine_board& board) {
    std::vector<int> mines;
    for (int i = 0; i < 81; ++i) {
        if (board.cells[static_cast<std::size_t>(i)].mine) mines.push_back(i);
    }
    return mines;
}

std::vector<int> revealed_positions(const mine_board& board) {
    std::vector<int> revealed;
    for (int i = 0; i < 81; ++i) {
        if (board.cells[static_cast<std::size_t>(i)].revealed) revealed.push_back(i);
    }
    return revealed;
}

int revealed_count(const mine_board& board) {
    return static_cast<int>(
        std::count_if(board.cells.begin(), board.cells.end(), [](const board_cell& c) { return c.revealed != 0; }));
}

void reveal_every_safe_cell(mine_board& board) {
    const std::vector<board_cell> snapshot = board.cells;
    for (int i = 0; i < 81; ++i) {
        if (!snapshot[static_cast<std::size_t>(i)].mine) board.reveal_cell(i);
    }
}

TEST(MineBoard, FreshBoard) {
    const mine_board board;
    EXPECT_EQ(board.seed, 71);
    ASSERT_EQ(board.cells.size(), 81u);
    EXPECT_TRUE(
        std::all_of(board.cells.begin(), board.cells.end(), [](const board_cell& c) { return c == board_cell{}; }));
    EXPECT_FALSE(board.mines_placed || board.lost || board.won);
}

TEST(MineBoard, FirstRevealOfCentreFromSeed71) {
    mine_board board;
    board.reveal_cell(40);
    EXPECT_EQ(mine_positions(board), (std::vector<int>{1, 6, 8, 16, 18, 27, 33, 53, 55, 64}));
    EXPECT_EQ(revealed_count(board), 54);
    EXPECT_EQ(board.cells[40].mine_count, 0);
    EXPECT_EQ(board.seed, 5136);
    EXPECT_EQ(board.mines_placed, 1);  // the board's flags hold 0 or 1
    EXPECT_FALSE(board.lost || board.won);
}

TEST(MineBoard, CountsIncludeTheCellItself) {
    mine_board board;
    board.reveal_cell(40);
    // Mines at 1, 6, 8, 16, 18, 27, 33, 53, 55 and 64. Cell 0 touches the mine
    // at 1; the mine at 1 touches none but itself; cell 7 lies between the
    // mines at 6, 8 and 16. The last column and the last row end at the edge:
    // nothing beyond them (the next row's first cells) is counted.
    const int expected[9][9] = {
        {1, 1, 1, 0, 0, 1, 2, 3, 2}, {2, 2, 1, 0, 0, 1, 2, 3, 2}, {2, 2, 0, 0, 0, 1, 2, 2, 1},
        {2, 2, 0, 0, 0, 1, 1, 1, 0}, {1, 1, 0, 0, 0, 1, 1, 2, 1}, {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {2, 2, 2, 0, 0, 0, 0, 1, 1}, {2, 2, 2, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0},
    };
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(board.cells[static_cast<std::size_t>(i)].mine_count, expected[i / 9][i % 9]) << "cell " << i;
    }
}

TEST(MineBoard, SecondFieldDrawsOnFromTheGenerator) {
    mine_board board;
    board.reveal_cell(40);
    reveal_every_safe_cell(board);
    EXPECT_EQ(board.won, 1);
    board.reset_board();
    EXPECT_EQ(board.seed, 5136) << "the won field drew nothing more; reset keeps the generator";
    board.toggle_flag(0);
    board.reveal_cell(0);
    EXPECT_FALSE(board.mines_placed) << "a flagged cell is never revealed";
    board.toggle_flag(0);
    board.reveal_cell(0);
    EXPECT_EQ(mine_positions(board), (std::vector<int>{6, 11, 33, 37, 44, 60, 62, 69, 71, 80}));
    // From the corner the spread runs down the left edge to the counts beside
    // the mines at 11 and 37, no further.
    EXPECT_EQ(revealed_positions(board), (std::vector<int>{0, 1, 9, 10, 18, 19, 27, 28}));
}

TEST(MineBoard, ConsecutiveFieldsDifferWithTheSameFirstCell) {
    mine_board board;
    board.reveal_cell(40);
    const std::vector<int> first = mine_positions(board);
    const int seed_after_first = board.seed;
    board.reset_board();
    EXPECT_EQ(board.seed, seed_after_first);
    board.reveal_cell(40);
    EXPECT_NE(mine_positions(board), first);
}

TEST(MineBoard, SeedWrittenOutsideTheGeneratorRangeStillPlacesTenMines) {
    // Each seed is congruent to an ordinary one: the field is the one that
    // ordinary seed gives.
    const int cases[][2] = {{-1, 9972},        {-9973, 0}, {9973, 0}, {100000000, 729}, {-2147483647 - 1, 2442},
                            {2147483647, 7530}};
    for (const auto& [written, ordinary] : cases) {
        mine_board board;
        board.seed = written;
        board.reveal_cell(40);
        mine_board reference;
        reference.seed = ordinary;
        reference.reveal_cell(40);
        EXPECT_EQ(mine_positions(board).size(), 10u) << written;
        EXPECT_EQ(mine_positions(board), mine_positions(reference)) << written;
        EXPECT_EQ(board.seed, reference.seed) << written;
        EXPECT_FALSE(board.lost) << written;
    }
}

TEST(MineBoard, OutOfRangeIndexesAreIgnored) {
    for (int index : {-1, 81, 1000, -2147483647 - 1, 2147483647}) {
        mine_board board;
        board.toggle_flag(index);
        board.reveal_cell(index);
        EXPECT_FALSE(board.mines_placed) << index;
        EXPECT_EQ(board.cells, mine_board().cells) << index;
    }
}

TEST(MineBoard, FlagRules) {
    mine_board board;
    board.toggle_flag(5);
    EXPECT_EQ(board.cells[5].flagged, 1) << "flags work before the mines are placed";
    board.toggle_flag(5);
    EXPECT_FALSE(board.cells[5].flagged);

    board.reveal_cell(40);
    board.toggle_flag(40);
    EXPECT_FALSE(board.cells[40].flagged) << "a revealed cell cannot be flagged";

    board.reveal_cell(1);  // a mine
    ASSERT_TRUE(board.lost);
    board.toggle_flag(2);
    EXPECT_FALSE(board.cells[2].flagged) << "no flags after a lost field";
    const std::vector<board_cell> lost_field = board.cells;
    board.reveal_cell(2);
    EXPECT_EQ(board.cells, lost_field) << "no reveal after a lost field";
}

TEST(MineBoard, RevealingAMineLosesAtOnce) {
    // Right after the first reveal, and with only cell 0 of the safe cells
    // still hidden: then the mine makes the 71st revealed cell, which is no win.
    for (const bool all_but_one : {false, true}) {
        SCOPED_TRACE(all_but_one);
        mine_board board;
        board.reveal_cell(40);
        if (all_but_one) {
            const std::vector<board_cell> snapshot = board.cells;
            for (int i = 1; i < 81; ++i) {
                if (!snapshot[static_cast<std::size_t>(i)].mine) board.reveal_cell(i);
            }
        }
        ASSERT_EQ(revealed_count(board), all_but_one ? 70 : 54);
        board.reveal_cell(64);
        EXPECT_EQ(board.lost, 1);
        EXPECT_EQ(board.cells[64].revealed, 1);
        EXPECT_FALSE(board.won);
        EXPECT_EQ(revealed_count(board), all_but_one ? 71 : 55);
    }
}

TEST(MineBoard, WonFieldRefusesFurtherMoves) {
    mine_board board;
    board.reveal_cell(40);
    reveal_every_safe_cell(board);
    ASSERT_TRUE(board.won);
    EXPECT_EQ(revealed_count(board), 71);
    board.reveal_cell(1);
    EXPECT_FALSE(board.lost);
    board.toggle_flag(1);
    EXPECT_FALSE(board.cells[1].flagged);
}

TEST(MineBoard, FlaggedCellStopsTheSpreadUntilUnflagged) {
    // Seed 71 with first reveal 40 opens cell 30 (count 0) beside cell 21.
    mine_board board;
    board.toggle_flag(21);
    board.reveal_cell(40);
    ASSERT_EQ(board.cells[30].mine_count, 0);
    ASSERT_TRUE(board.cells[30].revealed);
    EXPECT_FALSE(board.cells[21].revealed) << "a flagged cell stays closed";
    const int before = revealed_count(board);

    board.toggle_flag(21);
    board.reveal_cell(30);  // re-revealing a revealed empty cell spreads again
    EXPECT_TRUE(board.cells[21].revealed);
    EXPECT_GT(revealed_count(board), before);
}

TEST(MineBoard, RevealingARevealedNumberChangesNothing) {
    mine_board board;
    board.reveal_cell(40);
    int index = -1;
    for (int i = 0; i < 81; ++i) {
        if (board.cells[static_cast<std::size_t>(i)].revealed &&
            board.cells[static_cast<std::size_t>(i)].mine_count > 0) {
            index = i;
            break;
        }
    }
    ASSERT_GE(index, 0);
    const mine_board before = board;
    board.reveal_cell(index);
    EXPECT_EQ(board.cells, before.cells);
    EXPECT_EQ(board.won, before.won);
}

// A derived board sees its own rules used by the others.
class counting_board : public mine_board {
public:
    void place_mines(std::int32_t first) override {
        ++placements;
        mine_board::place_mines(first);
    }
    int placements = 0;
};

TEST(MineBoard, RevealCallsPlaceMinesThroughTheVirtualInterface) {
    counting_board board;
    board.reveal_cell(40);
    board.reveal_cell(41);
    EXPECT_EQ(board.placements, 1);
}

}  // namespace
}  // namespace orvo
