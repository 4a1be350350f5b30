// What a player sees of one presented frame, read back from the drawings the
// fake host received: the texts and the button face beside the board, and the
// board as nine rows of one character per cell. The geometry and colours are
// the screen's own, written out here so that a wrong one in the game shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "fake_canvas.h"

namespace orvo::test {

struct seen_text {
    std::string text;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t size = 0;
    rgb colour;
    bool operator==(const seen_text&) const = default;
};

struct screen_view {
    // Visible texts beside the board, top to bottom (left to right on a line);
    // a text painted over by a later shape is not seen.
    std::vector<seen_text> texts;
    // Colours of the faces drawn at the new-game button's place, in order.
    std::vector<rgb> button_faces;
    // One row of nine characters per board row:
    //   '#' closed cell, 'F' closed with a flag, '*' closed with a mine disc,
    //   '.' open cell,   '1'..'8' open with its count, '@' open with a disc,
    //   '?' anything else: no square or two at the cell's place, a square of
    //   another size or colour, a mark out of place, in another style or on
    //   the wrong kind of cell, a disc that is not round.
    std::vector<std::string> board;
    // Drawings that belong to no cell and are no item beside the board.
    std::vector<std::string> stray;
};

// The view of frame `frame` (counted from 1) of the drawings in `draws`.
screen_view view_of_frame(const std::vector<fake_draw>& draws, std::size_t frame);

// Readable values in test failures.
void PrintTo(const rgb& colour, std::ostream* out);
void PrintTo(const seen_text& text, std::ostream* out);

}  // namespace orvo::test
