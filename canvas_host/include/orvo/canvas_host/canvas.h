// The canvas host: native Windows windows with an OpenGL 1.1 canvas.
//
// It serves:
// - up to 16 windows of 1000 by 700 client pixels in the standard frame, with
//   a custom frame inside the client area (caption, caption buttons, resize
//   borders);
// - frames: BeginFrame and EndFrame, presented by buffer swap (translucent
//   windows, which these primitives never open, as layered windows);
// - filled rectangles, rounded rectangles and bitmap text, sRGB-correct where
//   the pixel format allows;
// - input: keys, mouse buttons and position, wheel, touch and pen, text and
//   input-method composition, dropped files;
// - session, power and activation notices;
// - a sleep in 5 ms slices that a stop request of the current task ends.
// Only when armed (nothing here arms them) does it serve:
// - the pointer lock (cursor confined and hidden, raw motion collected);
// - delayed clipboard text, rendered when another program asks for it;
// - UI Automation roots answering WM_GETOBJECT.
//
// Everything runs on the thread that opened the windows. Primitives that need
// an open window first dispatch pending window messages and then throw
// kesh_runtime_exception ("window.canvas: window/canvas runtime window is not
// open for <operation>") when the current window is not open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvo {

// The message of a primitive's failure when the current window is not open;
// the primitive's name follows it.
inline constexpr std::string_view window_not_open_message = "window/canvas runtime window is not open for ";

// Opens the 1000 by 700 canvas window titled `title` (UTF-8), or reactivates
// the current one. At most 16 windows are ever created. From the first
// bring-up on the system timer runs at 1 ms resolution (a failed bring-up
// gives it back).
void OpenWindow(const std::string& title);
// Dispatches pending messages, then tells whether the current window is open.
bool IsWindowOpen();
// Closes every window, children first, in ascending id order, and gives back
// the 1 ms timer resolution.
void CloseAllWindows();

void BeginFrame();
void EndFrame();

// Cursor position in client pixels, -1 while no window of the program is in
// the foreground.
std::int64_t MouseX();
std::int64_t MouseY();
// "left"/"primary"/"l", "right"/"secondary"/"r", "middle"/"m" (any case).
bool MouseDown(const std::string& button);
// Consumes one counted first press of the named key.
bool KeyPressed(const std::string& key);

// Coordinates and sizes in client pixels (y downwards), colours 0..255.
void DrawRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t r,
                  std::int64_t g, std::int64_t b);
void DrawRoundedRectRgba(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t radius,
                         std::int64_t r, std::int64_t g, std::int64_t b);
// `size` picks the face: below 250 the 15 px face, exactly 330 the 28 px face,
// otherwise the 20 px face; bold where available.
void DrawTextStyled(const std::string& text, std::int64_t x, std::int64_t y, std::int64_t size, std::int64_t r,
                    std::int64_t g, std::int64_t b);

// Sleeps in 5 ms slices; throws kesh_task_cancelled when the current thread's
// task is asked to stop.
void SleepMilliseconds(std::int64_t milliseconds);

}  // namespace orvo
