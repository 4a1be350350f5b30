// The custom frame's hit test and the rectangle of a border drag.
#include "core/frame_geometry.h"

namespace orvo {
namespace {

constexpr std::int64_t border = 8;
constexpr std::int64_t button_width = 46;
constexpr std::int64_t caption_height = 54;
constexpr std::int64_t caption_reserved_right = 152;

// 0..limit, with negative values failing as they would unsigned.
bool within(std::int64_t value, std::int64_t limit) { return value >= 0 && value <= limit; }

bool moves_left_edge(std::uint32_t hit) {
    return hit == frame_hit::left || hit == frame_hit::top_left || hit == frame_hit::bottom_left;
}
bool moves_right_edge(std::uint32_t hit) {
    return hit == frame_hit::right || hit == frame_hit::top_right || hit == frame_hit::bottom_right;
}
bool moves_top_edge(std::uint32_t hit) {
    return hit == frame_hit::top || hit == frame_hit::top_left || hit == frame_hit::top_right;
}
bool moves_bottom_edge(std::uint32_t hit) {
    return hit == frame_hit::bottom || hit == frame_hit::bottom_left || hit == frame_hit::bottom_right;
}

}  // namespace

std::uint32_t frame_hit_test(std::int64_t w, std::int64_t h, bool caption_buttons, std::int32_t client_x,
                             std::int32_t client_y) {
    const std::int64_t x = client_x;
    const std::int64_t y = client_y;
    const bool left = within(x, border - 1);
    const bool top = within(y, border - 1);
    const bool right = w - border <= x && x < w;
    const bool bottom = h - border <= y && y < h;

    if (left && top) return frame_hit::top_left;
    if (top && right) return frame_hit::top_right;
    if (left && bottom) return frame_hit::bottom_left;
    if (right && bottom) return frame_hit::bottom_right;
    if (left) return frame_hit::left;
    if (right) return frame_hit::right;
    if (top) return frame_hit::top;
    if (bottom) return frame_hit::bottom;

    const bool in_button_row = y >= border && y < border + 30;
    if (caption_buttons && in_button_row) {
        if (w - button_width <= x && x < w) return frame_hit::close_button;
        if (w - 2 * button_width <= x && x < w - button_width) return frame_hit::maximize_button;
        if (w - 3 * button_width <= x && x < w - 2 * button_width) return frame_hit::minimize_button;
    } else if (!within(y, caption_height - 1)) {
        return frame_hit::client;
    }
    if (x < 0 || x >= w - caption_reserved_right) return frame_hit::client;
    return frame_hit::caption;
}

bool is_caption_button(std::uint32_t hit) {
    return hit == frame_hit::minimize_button || hit == frame_hit::maximize_button || hit == frame_hit::close_button;
}

bool is_border(std::uint32_t hit) { return hit >= frame_hit::left && hit <= frame_hit::bottom_right; }

window_rect resized_window_rect(const window_rect& start, std::uint32_t hit, std::int64_t dx, std::int64_t dy) {
    window_rect rect = start;
    if (moves_left_edge(hit)) rect.left += dx;
    if (moves_right_edge(hit)) rect.right += dx;
    if (moves_top_edge(hit)) rect.top += dy;
    if (moves_bottom_edge(hit)) rect.bottom += dy;
    if (rect.right - rect.left < minimum_window_width) {
        if (moves_left_edge(hit)) {
            rect.left = rect.right - minimum_window_width;
        } else {
            rect.right = rect.left + minimum_window_width;
        }
    }
    if (rect.bottom - rect.top < minimum_window_height) {
        if (moves_top_edge(hit)) {
            rect.top = rect.bottom - minimum_window_height;
        } else {
            rect.bottom = rect.top + minimum_window_height;
        }
    }
    return rect;
}

}  // namespace orvo
