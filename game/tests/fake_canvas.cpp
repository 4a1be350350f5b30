// The fake canvas primitives behind fake_host(): answers from the scripted
// frames, a log line per call and a record per drawing.
#include "fake_canvas.h"

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"

namespace orvo {
namespace test {

// Plays scripted frames back to the code that calls the canvas primitives. IsWindowOpen copies the
// next frame into `current`, the input queries answer from that copy, and the drawing calls append
// to `draws`. They all share one static object, which keeps its state until a test assigns a fresh
// value to it. A primitive logs its call before it can throw, so a refused call is still in the
// log.
fake_canvas& fake_host() {
    static fake_canvas host;
    return host;
}

}  // namespace test

namespace {

void log_call(std::string line) { test::fake_host().calls.push_back(std::move(line)); }

std::string numbers(std::initializer_list<std::int64_t> values) {
    std::string text;
    for (const std::int64_t v : values) text += ' ' + std::to_string(v);
    return text;
}

// What a primitive that needs the window does first: dispatch (which may
// close the window) and then insist on an open window.
void require_open(const std::string& operation) {
    test::fake_canvas& host = test::fake_host();
    // The counter sits in the frame's own copy, so it restarts with each frame. With
    // closed_in_call = 3, the third such call closes the window and is itself refused below; 0
    // never matches, as the count is at least 1 here.
    if (++host.current.window_calls == host.current.closed_in_call) {
        host.open = false;
    }
    if (host.current.fails_in == operation) throw_window_canvas_failure("scripted failure in " + operation);
    check_or_throw(host.open, "window/canvas runtime window is not open for " + operation);
}

// Keeps a drawing with the frame it is presented in.
test::fake_draw& record_draw(test::fake_draw::shape kind, std::int64_t x, std::int64_t y, test::rgb colour) {
    test::fake_canvas& host = test::fake_host();
    // This reference is good only until the next drawing grows the vector, so callers fill in the
    // remaining fields at once.
    test::fake_draw& draw = host.draws.emplace_back();
    draw.kind = kind;
    // IsWindowOpen has already advanced next_frame, so while frames[0] plays this is 1.
    draw.frame = host.drawing ? host.next_frame : 0;
    draw.x = x;
    draw.y = y;
    draw.colour = colour;
    return draw;
}

// Takes scripted answers from the front until they run out: {0, 420} with resting 640 gives 0,
// 420, 640, 640.
std::int64_t next_coordinate(std::deque<std::int64_t>& scripted, std::int64_t resting) {
    if (scripted.empty()) return resting;
    const std::int64_t value = scripted.front();
    scripted.pop_front();
    return value;
}

}  // namespace

void OpenWindow(const std::string& title) { log_call("OpenWindow " + title); }

bool IsWindowOpen() {
    log_call("IsWindowOpen");
    test::fake_canvas& host = test::fake_host();
    if (!host.open || host.next_frame >= host.frames.size()) return false;
    // Working on a copy leaves the script in `frames` intact while keys, coordinates and the
    // counter are used up.
    host.current = host.frames[host.next_frame++];
    return true;
}

void CloseAllWindows() { log_call("CloseAllWindows"); }
void BeginFrame() {
    log_call("BeginFrame");
    require_open("BeginFrame");
    test::fake_host().drawing = true;
}

void EndFrame() {
    log_call("EndFrame");
    // Cleared before the check, which may throw, so that a failed EndFrame does not leave the
    // frame marked as being drawn.
    test::fake_host().drawing = false;
    require_open("EndFrame");
}

std::int64_t MouseX() {
    log_call("MouseX");
    require_open("MouseX");
    test::fake_frame& frame = test::fake_host().current;
    return next_coordinate(frame.mouse_x_calls, frame.mouse_x);
}

std::int64_t MouseY() {
    log_call("MouseY");
    require_open("MouseY");
    test::fake_frame& frame = test::fake_host().current;
    return next_coordinate(frame.mouse_y_calls, frame.mouse_y);
}

bool MouseDown(const std::string& button) {
    log_call("MouseDown " + button);
    // The answer holds for the whole frame, so detecting a new press is left to the caller.
    const test::fake_frame& frame = test::fake_host().current;
    if (button == "LEFT") return frame.left;
    if (button == "RIGHT") return frame.right;
    return false;
}

bool KeyPressed(const std::string& key) {
    log_call("KeyPressed " + key);
    test::fake_frame& frame = test::fake_host().current;
    bool* pending = key == "R" ? &frame.key_r : key == "ESCAPE" ? &frame.key_escape : nullptr;
    // A press is reported once: a second query in the same frame gets false.
    if (pending == nullptr || !*pending) return false;
    *pending = false;
    return true;
}

void DrawRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t r,
                  std::int64_t g, std::int64_t b) {
    log_call("DrawRectRgba" + numbers({x, y, width, height, r, g, b}));
    require_open("DrawRectRgba");
    test::fake_draw& draw = record_draw(test::fake_draw::shape::rect, x, y, {r, g, b});
    draw.width = width;
    draw.height = height;
}

void DrawRoundedRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t radius,
                         std::int64_t r, std::int64_t g, std::int64_t b) {
    log_call("DrawRoundedRectRgba" + numbers({x, y, width, height, radius, r, g, b}));
    require_open("DrawRoundedRectRgba");
    test::fake_draw& draw = record_draw(test::fake_draw::shape::rounded_rect, x, y, {r, g, b});
    draw.width = width;
    draw.height = height;
    draw.radius = radius;
}

void DrawTextStyled(const std::string& text, std::int64_t x, std::int64_t y, std::int64_t size, std::int64_t r,
                    std::int64_t g, std::int64_t b) {
    log_call("DrawTextStyled \"" + text + "\"" + numbers({x, y, size, r, g, b}));
    require_open("DrawTextStyled");
    test::fake_draw& draw = record_draw(test::fake_draw::shape::text, x, y, {r, g, b});
    draw.text = text;
    draw.size = size;
}

// Only logs, so playing many frames costs no waiting.
void SleepMilliseconds(std::int64_t milliseconds) { log_call("SleepMilliseconds" + numbers({milliseconds})); }

}  // namespace orvo
