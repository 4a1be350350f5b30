// The board's rules. Every operation reaches the others through the virtual
// interface, so a derived board can change one rule and see it used.
#include "orvo/game/mine_board.h"

#include <cmath>
#include <cstddef>

namespace orvo {

namespace {

bool is_board_index(std::int32_t index) {
    return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(mine_board::cell_count);
}

// One step of the mine generator. For the seeds the board itself produces
// (0..9972) this is (seed * 251 + 17) mod 9973 in plain 32-bit arithmetic; the
// seed is a public field, so the step is taken in 64 bits and kept non-negative,
// and a seed written from outside can neither overflow nor give a negative cell.
std::int32_t next_seed(std::int32_t seed) {
    constexpr std::int64_t modulus = 9973;
    std::int64_t next = (static_cast<std::int64_t>(seed) * 251 + 17) % modulus;
    if (next < 0) {
        next += modulus;
    }
    return static_cast<std::int32_t>(next);
}

bool within_one(std::int32_t a, std::int32_t b) { return std::fabs(static_cast<float>(a - b)) <= 1.0f; }

std::int32_t count_mines_around(const std::vector<board_cell>& cells, std::int32_t index) {
    const std::int32_t row = index / mine_board::side;
    const std::int32_t column = index % mine_board::side;
    std::int32_t count = 0;
    for (std::int32_t r = row - 1; r <= row + 1; ++r) {
        for (std::int32_t c = column - 1; c <= column + 1; ++c) {
            if (r >= 0 && r < mine_board::side && c >= 0 && c < mine_board::side &&
                cells[static_cast<std::size_t>(r * mine_board::side + c)].mine) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

mine_board::mine_board() { mine_board::reset_board(); }

void mine_board::reset_board() {
    cells.clear();
    cells.resize(cell_count);
    mines_placed = 0;
    lost = 0;
    won = 0;
}

void mine_board::place_mines(std::int32_t first) {
    // 9973 is prime and 251 generates its non-zero residues, so from any seed
    // but the step's one fixed point (5146) the generator passes through all
    // its other values, and with them every cell, within 9972 draws. A run of
    // 9973 draws that add no mine therefore means no further mine can be
    // added (the seed sits at the fixed point, or every cell it reaches is a
    // mine or lies in the safe block), and the call keeps the mines it has.
    constexpr std::int32_t fruitless_draw_limit = 9973;
    const std::int32_t first_row = first / side;
    const std::int32_t first_column = first % side;
    std::int32_t added = 0;
    std::int32_t fruitless_draws = 0;
    while (added < mine_total && fruitless_draws < fruitless_draw_limit) {
        seed = next_seed(seed);
        const std::int32_t candidate = seed % cell_count;
        board_cell& cell = cells[static_cast<std::size_t>(candidate)];
        if (cell.mine || (within_one(candidate % side, first_column) && within_one(candidate / side, first_row))) {
            ++fruitless_draws;
            continue;
        }
        cell.mine = 1;
        ++added;
        fruitless_draws = 0;
    }
    for (std::int32_t i = 0; i < cell_count; ++i) {
        cells[static_cast<std::size_t>(i)].mine_count = count_mines_around(cells, i);
    }
    mines_placed = 1;
}

void mine_board::toggle_flag(std::int32_t index) {
    if (!is_board_index(index) || lost || won) {
        return;
    }
    board_cell& cell = cells[static_cast<std::size_t>(index)];
    if (cell.revealed) {
        return;
    }
    cell.flagged = cell.flagged ? 0 : 1;
}

void mine_board::reveal_cell(std::int32_t index) {
    if (!is_board_index(index) || lost || won || cells[static_cast<std::size_t>(index)].flagged) {
        return;
    }
    if (!mines_placed) {
        place_mines(index);
    }
    if (cells[static_cast<std::size_t>(index)].mine) {
        cells[static_cast<std::size_t>(index)].revealed = 1;
        lost = 1;
        return;
    }

    // Breadth-first spread over empty cells; a revealed cell may be revealed
    // again, which repeats the spread from it.
    std::vector<std::int32_t> queue{index};
    cells[static_cast<std::size_t>(index)].revealed = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::int32_t current = queue[next];
        if (cells[static_cast<std::size_t>(current)].mine_count != 0) {
            continue;
        }
        const std::int32_t row = current / side;
        const std::int32_t column = current % side;
        for (std::int32_t r = row - 1; r <= row + 1; ++r) {
            for (std::int32_t c = column - 1; c <= column + 1; ++c) {
                if (r < 0 || r >= side || c < 0 || c >= side) {
                    continue;
                }
                const std::int32_t neighbour = r * side + c;
                board_cell& cell = cells[static_cast<std::size_t>(neighbour)];
                if (cell.revealed || cell.flagged || cell.mine) {
                    continue;
                }
                cell.revealed = 1;
                queue.push_back(neighbour);
            }
        }
    }

    std::int32_t revealed = 0;
    for (const board_cell& cell : cells) {
        revealed += cell.revealed ? 1 : 0;
    }
    won = revealed == safe_cell_count ? 1 : 0;
}

}  // namespace orvo
