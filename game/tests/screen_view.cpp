// Reads the drawings of one frame back as the player's view of the screen.
#include "screen_view.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace orvo::test {
namespace {

// The board: squares of 49 by 49 pixels with corner radius 9, one every 55
// pixels from (420, 163), nine by nine.
constexpr std::int64_t board_left = 420;
constexpr std::int64_t board_top = 163;
// A square fills 49 of its 55 pixels; a drawing that starts in the 6-pixel gap still counts for
// the cell on its left or above it.
constexpr std::int64_t pitch = 55;
constexpr std::int64_t board_side = 9;
constexpr std::int64_t square_side = 49;
constexpr std::int64_t square_radius = 9;
constexpr rgb closed_cell{42, 79, 73};
constexpr rgb open_cell{25, 44, 49};
// A flag or a count: the 20-pixel heading face, 17 and 12 pixels into the square.
constexpr std::int64_t mark_dx = 17;
constexpr std::int64_t mark_dy = 12;
constexpr std::int64_t mark_size = 250;
constexpr rgb mark_ink{221, 233, 230};
// The mine disc: one-pixel rows j = 0..18 from (24 - h, 15 + j), 2h + 1 wide.
constexpr std::array<std::int64_t, 19> disc_half_widths = {0, 4, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 8, 8, 7, 7, 6, 4, 0};
constexpr rgb disc_ink{224, 142, 126};

bool is_shape(const fake_draw& draw) { return draw.kind != fake_draw::shape::text; }

// The right and bottom edges are exclusive: a shape at x 36 that is 190 wide covers 36 to 225. The
// radius is not looked at, so the cut-off corners of a rounded shape count as covered.
bool covers(const fake_draw& shape, std::int64_t x, std::int64_t y) {
    return is_shape(shape) && x >= shape.x && x < shape.x + shape.width && y >= shape.y && y < shape.y + shape.height;
}

// Looks at the starting point alone, 420 to 914 across and 163 to 657 down. The offsets it lets
// through are not negative, so view_of_frame can divide them by the pitch and stay within the 81
// cells.
bool on_board(const fake_draw& draw) {
    return draw.x >= board_left && draw.x < board_left + board_side * pitch && draw.y >= board_top &&
           draw.y < board_top + board_side * pitch;
}

// The colour is not compared, because it is what the view reports. A face one pixel off in place
// or size ends up in `stray`.
bool is_button_face(const fake_draw& draw) {
    return draw.kind == fake_draw::shape::rounded_rect && draw.x == 36 && draw.y == 524 && draw.width == 190 &&
           draw.height == 44 && draw.radius == 10;
}

std::string describe(const fake_draw& draw) {
    std::string line = draw.kind == fake_draw::shape::text ? "text \"" + draw.text + "\"" : "shape";
    for (const std::int64_t v : {draw.x, draw.y, draw.width, draw.height, draw.radius, draw.size}) {
        line += ' ' + std::to_string(v);
    }
    return line;
}

// `rows` is a copy, so sorting it leaves the caller's painting order alone, and the rows may be
// painted in any order. The size test comes first because j also indexes the half widths. For j =
// 9, h is 9: that row starts at (x + 15, y + 24) and is 19 wide.
bool is_disc(std::vector<const fake_draw*> rows, std::int64_t x, std::int64_t y) {
    if (rows.size() != disc_half_widths.size()) return false;
    std::stable_sort(rows.begin(), rows.end(), [](const fake_draw* a, const fake_draw* b) { return a->y < b->y; });
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const fake_draw& row = *rows[j];
        const std::int64_t h = disc_half_widths[j];
        if (row.kind != fake_draw::shape::rect || row.x != x + 24 - h ||
            row.y != y + 15 + static_cast<std::int64_t>(j) || row.width != 2 * h + 1 || row.height != 1 ||
            row.colour != disc_ink) {
            return false;
        }
    }
    return true;
}

// One cell's character (see screen_view::board) from the drawings that start
// inside its 55-pixel pitch, in painting order.
char read_cell(const std::vector<const fake_draw*>& items, std::int64_t x, std::int64_t y) {
    const auto is_square = [&](const fake_draw* d) {
        return d->kind == fake_draw::shape::rounded_rect && d->x == x && d->y == y && d->width == square_side &&
               d->height == square_side && d->radius == square_radius;
    };
    // Exactly one match also means that the find_if below cannot return the end, so its result may
    // be dereferenced.
    if (std::count_if(items.begin(), items.end(), is_square) != 1) return '?';
    const auto square = std::find_if(items.begin(), items.end(), is_square);
    const bool closed = (*square)->colour == closed_cell;
    if (!closed && (*square)->colour != open_cell) return '?';

    // What was painted before the square lies under it.
    const std::vector<const fake_draw*> marks(square + 1, items.end());
    if (marks.empty()) return closed ? '#' : '.';
    if (marks.size() == 1 && marks[0]->kind == fake_draw::shape::text) {
        const fake_draw& mark = *marks[0];
        if (mark.x != x + mark_dx || mark.y != y + mark_dy || mark.size != mark_size || mark.colour != mark_ink) {
            return '?';
        }
        // An "F" on an open square falls through to the '?' below, as does a digit on a closed
        // one.
        if (closed && mark.text == "F") return 'F';
        if (!closed && mark.text.size() == 1 && mark.text[0] >= '1' && mark.text[0] <= '8') return mark.text[0];
        return '?';
    }
    if (is_disc(marks, x, y)) return closed ? '*' : '@';
    return '?';
}

}  // namespace

// A frame number without drawings gives nine rows of '?' and empty lists. `painted` and `cells`
// point into `draws`, while the returned view holds copies.
screen_view view_of_frame(const std::vector<fake_draw>& draws, std::size_t frame) {
    std::vector<const fake_draw*> painted;
    for (const fake_draw& draw : draws) {
        if (draw.frame == frame) painted.push_back(&draw);
    }

    screen_view view;
    std::vector<std::vector<const fake_draw*>> cells(static_cast<std::size_t>(board_side * board_side));
    for (auto it = painted.begin(); it != painted.end(); ++it) {
        const fake_draw& draw = **it;
        if (on_board(draw)) {
            // Row times nine plus column, by integer division: a drawing at (547, 230) has row 67
            // / 55 = 1 and column 127 / 55 = 2, so it goes to cell 11.
            const std::int64_t cell = (draw.y - board_top) / pitch * board_side + (draw.x - board_left) / pitch;
            cells[static_cast<std::size_t>(cell)].push_back(&draw);
        } else if (draw.kind == fake_draw::shape::text) {
            // The search starts after the text itself, so a background painted earlier does not
            // hide it. A text counts as hidden once its starting point is covered, whatever its
            // length.
            const bool covered = std::any_of(it + 1, painted.end(),
                                             [&](const fake_draw* later) { return covers(*later, draw.x, draw.y); });
            if (!covered) view.texts.push_back({draw.text, draw.x, draw.y, draw.size, draw.colour});
        } else if (is_button_face(draw)) {
            view.button_faces.push_back(draw.colour);
        } else {
            view.stray.push_back(describe(draw));
        }
    }
    std::stable_sort(view.texts.begin(), view.texts.end(),
                     [](const seen_text& a, const seen_text& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });

    for (std::int64_t row = 0; row < board_side; ++row) {
        std::string line;
        for (std::int64_t column = 0; column < board_side; ++column) {
            line += read_cell(cells[static_cast<std::size_t>(row * board_side + column)], board_left + column * pitch,
                              board_top + row * pitch);
        }
        view.board.push_back(line);
    }
    return view;
}

void PrintTo(const rgb& colour, std::ostream* out) {
    *out << '(' << colour.red << ", " << colour.green << ", " << colour.blue << ')';
}

// googletest finds this overload through the namespace of seen_text, so the two have to stay in
// the same one.
void PrintTo(const seen_text& text, std::ostream* out) {
    *out << '"' << text.text << "\" at " << text.x << ", " << text.y << " size " << text.size << " colour ";
    PrintTo(text.colour, out);
}

}  // namespace orvo::test
