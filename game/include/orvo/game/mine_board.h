// The nine-by-nine mine field: cells, the deterministic mine generator, the
// first-reveal safety rule, the spreading reveal, flags, lost and won.
#pragma once

#include <cstdint>
#include <vector>

namespace orvo {

struct board_cell {
    std::uint8_t mine = 0;
    std::uint8_t revealed = 0;
    std::uint8_t flagged = 0;
    std::int32_t mine_count = 0;  // mines in the 3x3 block centred here, this cell included

    friend bool operator==(const board_cell&, const board_cell&) = default;
};

class mine_board {
public:
    static constexpr std::int32_t side = 9;
    static constexpr std::int32_t cell_count = side * side;
    static constexpr std::int32_t mine_total = 10;
    static constexpr std::int32_t safe_cell_count = cell_count - mine_total;

    mine_board();
    virtual ~mine_board() = default;
    mine_board(const mine_board&) = default;
    mine_board& operator=(const mine_board&) = default;

    // A new field without mines; the generator carries on where it stopped.
    virtual void reset_board();
    // Adds ten mines outside the 3x3 block around `first` (fewer when the
    // generator can reach no more free cells there) and recounts.
    virtual void place_mines(std::int32_t first);
    virtual void toggle_flag(std::int32_t index);
    virtual void reveal_cell(std::int32_t index);

    std::vector<board_cell> cells;  // index = row * 9 + column
    std::uint8_t mines_placed = 0;
    std::uint8_t lost = 0;
    std::uint8_t won = 0;
    std::int32_t seed = 71;
};

}  // namespace orvo
