// Mine placement ends for every seed and board state, and every field that
// could take its ten mines comes out exactly as the plain drawing loop gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "orvo/game/mine_board.h"

namespace orvo {
namespace {

constexpr std::int32_t fixed_point_seed = 5146;  // (5146 * 251 + 17) mod 9973 == 5146

// The drawing loop as it stood before placement learnt to stop: draw until ten
// mines are added. It ends for every seed but the fixed point on a board with
// ten free cells outside the safe block, which is all it is used for here.
struct placed_field {
    std::vector<int> mines;
    std::int32_t seed_after = 0;
};

placed_field reference_placement(std::int32_t seed, std::int32_t first) {
    std::vector<bool> mine(81, false);
    int added = 0;
    while (added < 10) {
        seed = (seed * 251 + 17) % 9973;
        const int c = seed % 81;
        if (mine[static_cast<std::size_t>(c)]) continue;
        if (std::abs(c % 9 - first % 9) <= 1 && std::abs(c / 9 - first / 9) <= 1) continue;
        mine[static_cast<std::size_t>(c)] = true;
        ++added;
    }
    placed_field field;
    for (int i = 0; i < 81; ++i) {
        if (mine[static_cast<std::size_t>(i)]) field.mines.push_back(i);
    }
    field.seed_after = seed;
    return field;
}

std::vector<int> mine_positions(const mine_board& board) {
    std::vector<int> mines;
    for (int i = 0; i < 81; ++i) {
        if (board.cells[static_cast<std::size_t>(i)].mine) mines.push_back(i);
    }
    return mines;
}

// FNV-1a over the mines and the seed after each placement.
class field_digest {
public:
    void add(const mine_board& board) {
        for (const board_cell& cell : board.cells) add_byte(cell.mine);
        for (int shift = 0; shift < 32; shift += 8) add_byte(static_cast<std::uint8_t>(board.seed >> shift));
    }
    std::uint64_t value() const { return value_; }

private:
    void add_byte(std::uint8_t byte) {
        value_ ^= byte;
        value_ *= 1099511628211ull;
    }
    std::uint64_t value_ = 14695981039346656037ull;
};

TEST(MinePlacement, EverySeedOnAFreshBoardGivesTheFieldItAlwaysGave) {
    // The digest was taken from the drawing loop before it learnt to stop; the
    // reference loop above checks the same fields one by one.
    field_digest digest;
    for (std::int32_t seed = 0; seed < 9973; ++seed) {
        if (seed == fixed_point_seed) continue;
        for (std::int32_t first = 0; first < 81; ++first) {
            mine_board board;
            board.seed = seed;
            board.place_mines(first);
            digest.add(board);
            const placed_field expected = reference_placement(seed, first);
            ASSERT_EQ(mine_positions(board), expected.mines) << "seed " << seed << ", first " << first;
            ASSERT_EQ(board.seed, expected.seed_after) << "seed " << seed << ", first " << first;
        }
    }
    EXPECT_EQ(digest.value(), 5131386937538587316ull);
}

TEST(MinePlacement, TheGamesOwnSequenceOfFieldsIsUnchanged) {
    // One board from construction on, as the game keeps it: a first reveal,
    // then a new field, for ten thousand fields with first cells all over the
    // board. The generator runs on from field to field.
    mine_board board;
    std::int32_t seed = board.seed;
    for (int field = 0; field < 10000; ++field) {
        const std::int32_t first = (field * 7) % 81;
        board.reveal_cell(first);
        const placed_field expected = reference_placement(seed, first);
        ASSERT_EQ(mine_positions(board), expected.mines) << "field " << field;
        ASSERT_EQ(board.seed, expected.seed_after) << "field " << field;
        seed = expected.seed_after;
        board.reset_board();
    }
}

TEST(MinePlacement, TheGeneratorsFixedPointPlacesWhatItCanAndTheRevealReturns) {
    // Every seed congruent to the fixed point draws cell 43 (5146 mod 81)
    // forever: it takes one mine when that cell is free, none when it lies in
    // the safe block.
    const struct {
        std::int32_t seed;
        std::int32_t first;
        std::vector<int> mines;
    } cases[] = {
        {fixed_point_seed, 40, {43}}, {fixed_point_seed + 9973, 40, {43}}, {fixed_point_seed - 9973, 40, {43}},
        {fixed_point_seed, 43, {}},   {fixed_point_seed, 35, {}},
    };
    for (const auto& c : cases) {
        mine_board board;
        board.seed = c.seed;
        board.reveal_cell(c.first);
        EXPECT_EQ(mine_positions(board), c.mines) << c.seed << ", " << c.first;
        EXPECT_EQ(board.seed, fixed_point_seed) << c.seed << ", " << c.first;
        EXPECT_TRUE(board.mines_placed) << c.seed << ", " << c.first;
        EXPECT_TRUE(board.cells[static_cast<std::size_t>(c.first)].revealed) << c.seed << ", " << c.first;
        EXPECT_FALSE(board.lost) << c.seed << ", " << c.first;
    }
}

TEST(MinePlacement, PlacingAgainFillsTheFreeCellsAndThenStops) {
    // 72 cells lie outside the block around the centre: seven calls add ten
    // mines each, the eighth adds the last two, the ninth finds none. The last
    // mine is drawn at seed 7976; each run of 9973 fruitless draws after it
    // goes once round the generator's cycle of 9972 values and one step on
    // (7976 -> 7393 -> 682), however many fruitless draws came before the
    // mines of the same call.
    const std::int32_t seeds_after[9] = {5136, 7455, 9668, 1656, 1722, 9805, 4201, 7393, 682};
    mine_board board;
    for (int call = 1; call <= 9; ++call) {
        board.place_mines(40);
        EXPECT_EQ(mine_positions(board).size(), static_cast<std::size_t>(std::min(10 * call, 72))) << call;
        EXPECT_EQ(board.seed, seeds_after[call - 1]) << call;
    }
    for (int i = 0; i < 81; ++i) {
        const bool in_safe_block = std::abs(i % 9 - 4) <= 1 && std::abs(i / 9 - 4) <= 1;
        EXPECT_EQ(board.cells[static_cast<std::size_t>(i)].mine != 0, !in_safe_block) << i;
    }
    EXPECT_EQ(board.cells[0].mine_count, 4) << "counts follow the last placement";
    EXPECT_EQ(board.cells[40].mine_count, 0);
    EXPECT_TRUE(board.mines_placed);
}

}  // namespace
}  // namespace orvo
