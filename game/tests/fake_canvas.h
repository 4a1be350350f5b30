// A scripted stand-in for the canvas primitives: each frame's input is given
// in advance and every call is logged, so the game loop can be checked call
// by call without a window.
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

struct fake_canvas {
    std::vector<fake_frame> frames;  // IsWindowOpen answers true once per entry
    std::size_t next_frame = 0;
    fake_frame current;
    bool open = true;
    std::vector<std::string> calls;  // "Name arg arg ...", in call order
};

// The one scripted host that the fake primitives read and log into.
fake_canvas& fake_host();

}  // namespace orvo::test
