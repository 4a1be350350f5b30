// The mine board under random sequences of every public operation, the seed
// set from outside included: every call returns, and after each one the
// board's rules hold (81 cells, counts that match the mines, never a cell
// both flagged and revealed, refusals that change nothing, placement that adds
// ten mines whenever the generator can reach ten free cells).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/game/mine_board.h"

namespace {

using orvo::board_cell;
using orvo::mine_board;

// Cells are compared field by field through their defaulted equality. The seed counts too, so a
// refused operation that only advanced the generator would still show up as a change.
bool same_board(const mine_board& a, const mine_board& b) {
    return a.cells == b.cells && a.mines_placed == b.mines_placed && a.lost == b.lost && a.won == b.won &&
           a.seed == b.seed;
}

// The total can exceed ten, because placement may run more than once on the same field; callers
// therefore compare it with the total before the operation.
int mine_total(const mine_board& board) {
    return static_cast<int>(
        std::count_if(board.cells.begin(), board.cells.end(), [](const board_cell& c) { return c.mine != 0; }));
}

int revealed_total(const mine_board& board) {
    return static_cast<int>(
        std::count_if(board.cells.begin(), board.cells.end(), [](const board_cell& c) { return c.revealed != 0; }));
}

// Columns and rows are compared separately, so the block does not wrap at the board's edge: cells
// 8 and 9 are no neighbours, their columns being 8 and 0. `first` may lie off the board: -1 gives
// column -1 of row 0 and still excludes cells 0 and 9.
bool in_safe_block(int cell, std::int32_t first) {
    return std::abs(cell % 9 - first % 9) <= 1 && std::abs(cell / 9 - first / 9) <= 1;
}

// Free cells outside the block around `first` that the generator reaches
// from the board's seed: every cell, except from its fixed point (5146, or a
// value congruent to it), which draws cell 43 alone.
int reachable_free_cells(const mine_board& board, std::int32_t first) {
    // A C++ remainder keeps the sign of its dividend, hence the added 9973 and the second
    // remainder: seed -4827 stays -4827 at first, then becomes 5146 and counts as the fixed point.
    const bool at_fixed_point = (static_cast<std::int64_t>(board.seed) % 9973 + 9973) % 9973 == 5146;
    int free_cells = 0;
    for (int cell = 0; cell < 81; ++cell) {
        // 5146 % 81 is 43, which is row 4, column 7. From the fixed point, with no mine on 43, the
        // result is 1 for `first` = 40 but 0 for `first` = 42, whose block covers it.
        const bool reachable = !at_fixed_point || cell == 5146 % 81;
        if (reachable && !board.cells[static_cast<std::size_t>(cell)].mine && !in_safe_block(cell, first)) {
            ++free_cells;
        }
    }
    return free_cells;
}

// Needs only the current board, so it can run after any operation; rules that compare with the
// earlier state are checked in the switch instead.
void check_rules(const mine_board& board) {
    // This has to come first, since the loops below index up to 80 without a bounds check.
    orvo::fuzz::check(board.cells.size() == 81, "the field has 81 cells");
    bool revealed_mine = false;
    for (int i = 0; i < 81; ++i) {
        const board_cell& cell = board.cells[static_cast<std::size_t>(i)];
        orvo::fuzz::check(cell.mine <= 1 && cell.revealed <= 1 && cell.flagged <= 1, "flags are 0 or 1");
        orvo::fuzz::check(!(cell.flagged && cell.revealed), "no cell is both flagged and revealed");
        int around = 0;
        for (int j = 0; j < 81; ++j) {
            // Each test adds 0 or 1. The pair i == j passes both distance tests, so a mine counts
            // itself, and corner cell 0 takes in cells 0, 1, 9 and 10 alone.
            around += board.cells[static_cast<std::size_t>(j)].mine && std::abs(i % 9 - j % 9) <= 1 &&
                      std::abs(i / 9 - j / 9) <= 1;
        }
        orvo::fuzz::check(cell.mine_count == around, "each count is the mines of its 3x3 block");
        revealed_mine = revealed_mine || (cell.mine && cell.revealed);
    }
    // The rule runs one way: a revealed mine on a field that is not lost is accepted here.
    orvo::fuzz::check(!board.lost || revealed_mine, "a lost field shows a mine");
    orvo::fuzz::check(!(board.lost && board.won), "a field is not both lost and won");
}

// Cell indexes around the board's edges, or any 32-bit value.
std::int32_t draw_index(FuzzedDataProvider& input) {
    // 81 of the 85 values in this range are real cells, so this path often gets past the range
    // refusals, which a plain 32-bit draw would hardly ever do.
    if (input.ConsumeBool()) {
        return input.ConsumeIntegralInRange<std::int32_t>(-2, 82);
    }
    return orvo::fuzz::draw_number(input, {0, 80, 81});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    mine_board board;
    // Choosing the operation takes at least one byte per pass, so the loop ends with the input.
    while (input.remaining_bytes() > 0) {
        const mine_board before = board;
        switch (input.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                board.reset_board();
                orvo::fuzz::check(mine_total(board) == 0 && revealed_total(board) == 0 && !board.mines_placed &&
                                      !board.lost && !board.won && board.seed == before.seed,
                                  "a reset gives a fresh field and keeps the seed");
                break;
            case 1: {
                const std::int32_t first = draw_index(input);
                // Computed before the call, which changes both the mines and the seed it depends
                // on. On a field without mines, `first` = 40 and a seed off the fixed point leave
                // 72 cells, so ten are expected.
                const int expected_added = std::min(10, reachable_free_cells(board, first));
                board.place_mines(first);
                orvo::fuzz::check(mine_total(board) == mine_total(before) + expected_added,
                                  "placement adds ten mines, or every one the generator can reach");
                orvo::fuzz::check(board.mines_placed && board.seed >= 0 && board.seed < 9973,
                                  "placement marks the field and leaves the seed in range");
                break;
            }
            case 2: {
                const std::int32_t index = draw_index(input);
                board.toggle_flag(index);
                // The range tests come first so that the subscript is never reached with an index
                // off the board.
                const bool refused = index < 0 || index > 80 || before.lost || before.won ||
                                     before.cells[static_cast<std::size_t>(index)].revealed;
                if (refused) {
                    orvo::fuzz::check(same_board(board, before), "a refused flag changes nothing");
                } else {
                    orvo::fuzz::check(board.cells[static_cast<std::size_t>(index)].flagged !=
                                          before.cells[static_cast<std::size_t>(index)].flagged,
                                      "an accepted flag flips");
                }
                break;
            }
            case 3: {
                const std::int32_t index = draw_index(input);
                board.reveal_cell(index);
                // Lost and won are read from `before`, because the reveal itself may set them. A
                // cell that is already revealed is not refused and must pass the checks below.
                const bool refused = index < 0 || index > 80 || before.lost || before.won ||
                                     before.cells[static_cast<std::size_t>(index)].flagged;
                if (refused) {
                    orvo::fuzz::check(same_board(board, before), "a refused reveal changes nothing");
                    // Leaves the switch but not the loop, so check_rules still runs for a refused
                    // reveal.
                    break;
                }
                const board_cell& cell = board.cells[static_cast<std::size_t>(index)];
                orvo::fuzz::check(board.mines_placed && cell.revealed, "an accepted reveal opens the cell");
                // Equality can be demanded because a field already lost was refused above, so
                // `lost` can only stem from this reveal.
                orvo::fuzz::check(board.lost == (cell.mine != 0), "revealing a mine loses, nothing else does");
                if (!board.lost) {
                    orvo::fuzz::check(board.won == (revealed_total(board) == 71), "won is 71 revealed cells");
                }
                break;
            }
            case 4:
                // Any seed, with the generator's fixed point and the values
                // congruent to it drawn often.
                board.seed = orvo::fuzz::draw_number(input, {5146, 5146 + 9973, 5146 - 9973, 9972, 9973});
                break;
            default: {
                mine_board copy(board);
                orvo::fuzz::check(same_board(copy, board), "a copy equals its source");
                // The assigned board stays in use, so later passes exercise the result of
                // assignment as well as of copy construction.
                board = copy;
                break;
            }
        }
        check_rules(board);
    }
    return 0;
}
