// Arithmetic of the custom frame drawn inside the client area: the part of
// the frame a client point hits, and the window rectangle a border drag
// gives. Hit codes are the system's own WM_NCHITTEST values, so the window
// procedure hands them on as they are.
#pragma once

#include <cstdint>

namespace orvo {

namespace frame_hit {
inline constexpr std::uint32_t client = 1;
inline constexpr std::uint32_t caption = 2;
inline constexpr std::uint32_t minimize_button = 8;
inline constexpr std::uint32_t maximize_button = 9;
inline constexpr std::uint32_t left = 10;
inline constexpr std::uint32_t right = 11;
inline constexpr std::uint32_t top = 12;
inline constexpr std::uint32_t top_left = 13;
inline constexpr std::uint32_t top_right = 14;
inline constexpr std::uint32_t bottom = 15;
inline constexpr std::uint32_t bottom_left = 16;
inline constexpr std::uint32_t bottom_right = 17;
inline constexpr std::uint32_t close_button = 20;
}  // namespace frame_hit

inline constexpr int minimum_window_width = 320;
inline constexpr int minimum_window_height = 240;

// The hit code of a client point of a client area `width` by `height`: resize
// borders 8 px wide, the caption buttons (when shown) in the top-right corner,
// the caption in the top 54 rows.
std::uint32_t frame_hit_test(std::int64_t width, std::int64_t height, bool caption_buttons, std::int32_t x,
                             std::int32_t y);

bool is_caption_button(std::uint32_t hit);
bool is_border(std::uint32_t hit);

struct window_rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    friend bool operator==(const window_rect&, const window_rect&) = default;
};

// The window rectangle of a border drag: `start` with the edges that the
// border `hit` moves shifted by the cursor's travel `dx`, `dy`, and held at
// the minimum size by the edge being dragged.
window_rect resized_window_rect(const window_rect& start, std::uint32_t hit, std::int64_t dx, std::int64_t dy);

}  // namespace orvo
