// A scripted stand-in for the canvas primitives: each frame's input is given
// in advance, every call is logged and every drawing is kept with its
// arguments, so the game loop and its screen can be checked without a window.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace orvo::test {

struct fake_frame {
    bool left = false;
    bool right = false;
    bool key_r = false;
    bool key_escape = false;
    std::int64_t mouse_x = -1;
    std::int64_t mouse_y = -1;
    // Answers for the first MouseX / MouseY calls of the frame, before the
    // position above takes over (a cursor that moves between the queries).
    std::deque<std::int64_t> mouse_x_calls;
    std::deque<std::int64_t> mouse_y_calls;
    // The primitive (by name) that fails in this frame with the window still open.
    std::string fails_in;
    // The primitive of this frame that needs the window, counted from 1 in
    // call order, whose dispatch closes the window; 0 for none.
    std::size_t closed_in_call = 0;
    std::size_t window_calls = 0;  // such primitives called so far
};

struct rgb {
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
    bool operator==(const rgb&) const = default;
};

// One drawing primitive as the host received it.
struct fake_draw {
    enum class shape { text, rounded_rect, rect };
    shape kind = shape::rect;
    std::size_t frame = 0;  // counted from 1; 0 outside BeginFrame .. EndFrame (never presented)
    std::string text;       // text only
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;   // rectangles only
    std::int64_t height = 0;  // rectangles only
    std::int64_t radius = 0;  // rounded rectangles only
    std::int64_t size = 0;    // text only
    rgb colour;
};

struct fake_canvas {
    std::vector<fake_frame> frames;  // IsWindowOpen answers true once per entry
    std::size_t next_frame = 0;
    fake_frame current;
    bool open = true;
    std::vector<std::string> calls;  // "Name arg arg ...", in call order
    std::vector<fake_draw> draws;    // in call order
    bool drawing = false;            // between BeginFrame and EndFrame
};

// The one scripted host that the fake primitives read and log into.
fake_canvas& fake_host();

}  // namespace orvo::test
