// The pointer lock: cursor confinement, cursor hiding over the lock window
// and raw mouse motion collected while the lock is active.
#include "services/pointer_lock.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "registry/window_registry.h"

namespace orvo {

namespace {

// Confines and hides the cursor for one window and gathers relative mouse motion for it. The
// registry holds all the state: lock_requested is the wish, lock_active says whether it is in
// force now. apply_pointer_lock turns the wish into an active lock, unclip_cursor suspends it
// without dropping the wish, and release_pointer_lock ends both. While the lock is active,
// handle_raw_input feeds add_raw_motion, which keeps both axes in one atomic value.
constexpr USHORT generic_desktop_page = 1;
constexpr USHORT mouse_usage = 2;

std::uint64_t pack_motion(std::int32_t x, std::int32_t y) {
    // Going through uint32 stops a negative x from spreading its sign into the y half: x -1 and y
    // 2 give 0x00000002FFFFFFFF.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32);
}

std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    // The sum is taken in 64 bits, so 2147483647 + 5 is clamped to 2147483647 instead of
    // overflowing.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool cursor_over_client(HWND window) {
    POINT cursor{};
    RECT client{};
    if (!GetCursorPos(&cursor) || !ScreenToClient(window, &cursor) || !GetClientRect(window, &client)) {
        return false;
    }
    return PtInRect(&client, cursor) != FALSE;
}

}  // namespace

// With no lock the stored handle is null, so a null window must not count as a match.
bool is_lock_window(HWND window) { return window != nullptr && window_registry().lock_window == window; }

void unclip_cursor(HWND window) {
    if (!is_lock_window(window)) {
        return;
    }
    auto& registry = window_registry();
    registry.lock_active = 0;
    registry.raw_motion.store(0);
    registry.raw_motion_spare = 0;
    ClipCursor(nullptr);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

bool clip_cursor_to_client(HWND window) {
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client) || IsRectEmpty(&client)) {
        return false;
    }
    // ClipCursor takes screen coordinates, so both client corners are converted first.
    POINT top_left{client.left, client.top};
    POINT bottom_right{client.right, client.bottom};
    if (!ClientToScreen(window, &top_left) || !ClientToScreen(window, &bottom_right)) {
        return false;
    }
    const RECT screen{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
    return ClipCursor(&screen) != FALSE;
}

void apply_pointer_lock() {
    auto& registry = window_registry();
    const HWND window = registry.lock_window;
    // Clipping comes last in the condition, so the cursor is confined only once the other tests
    // have passed.
    if (registry.lock_requested != 0 && window != nullptr && GetForegroundWindow() == window &&
        clip_cursor_to_client(window)) {
        registry.lock_active = 1;
        registry.raw_motion.store(0);
        registry.raw_motion_spare = 0;
        update_lock_cursor();
    } else {
        registry.lock_active = 0;
    }
}

void update_lock_cursor() {
    const auto& registry = window_registry();
    const HWND window = registry.lock_window;
    if (window == nullptr || GetForegroundWindow() != window || !cursor_over_client(window)) {
        return;
    }
    if (registry.lock_active != 0) {
        SetCursor(nullptr);
    } else if (registry.cursor_visible != 0) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
}

void release_pointer_lock() {
    auto& registry = window_registry();
    // This must run while lock_window is still set, since unclip_cursor ignores other windows.
    unclip_cursor(registry.lock_window);
    if (registry.raw_input_registered != 0) {
        RAWINPUTDEVICE device{};
        device.usUsagePage = generic_desktop_page;
        device.usUsage = mouse_usage;
        device.dwFlags = RIDEV_REMOVE;
        // RIDEV_REMOVE requires a null target window, or the call fails.
        device.hwndTarget = nullptr;
        RegisterRawInputDevices(&device, 1, sizeof(device));
        registry.raw_input_registered = 0;
    }
    registry.lock_requested = 0;
    registry.lock_window = nullptr;
    registry.cursor_visible = 1;
}

std::int32_t raw_motion_x(std::int64_t packed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(packed)));
}

std::int32_t raw_motion_y(std::int64_t packed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(packed) >> 32));
}

void add_raw_motion(std::int32_t dx, std::int32_t dy) {
    auto& motion = window_registry().raw_motion;
    std::int64_t expected = motion.load();
    std::int64_t desired = 0;
    // Both halves are replaced in one exchange, so a reader never sees a new x with an old y. When
    // another thread gets in first, expected is reloaded and the sums are made again.
    do {
        const std::int32_t x = saturating_add(raw_motion_x(expected), dx);
        const std::int32_t y = saturating_add(raw_motion_y(expected), dy);
        desired = static_cast<std::int64_t>(pack_motion(x, y));
    } while (!motion.compare_exchange_weak(expected, desired));
}

void handle_raw_input(LPARAM lParam) {
    if (window_registry().lock_active == 0) {
        return;
    }
    const auto input = reinterpret_cast<HRAWINPUT>(lParam);
    UINT size = 0;
    // With a null buffer the call returns 0 and only reports the size needed.
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size == 0) {
        return;
    }
    // RAWINPUT holds pointers, so the buffer is made of them for alignment;
    // it is never smaller than the structure that is read from it.
    const std::size_t bytes = std::max<std::size_t>(size, sizeof(RAWINPUT));
    // Rounds up to whole pointers: with 8-byte pointers, 48 bytes take 6 elements and 50 take 7.
    std::vector<void*> buffer((bytes + sizeof(void*) - 1) / sizeof(void*));
    const UINT copied = GetRawInputData(input, RID_INPUT, buffer.data(), &size, sizeof(RAWINPUTHEADER));
    if (copied == static_cast<UINT>(-1) || copied < sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE)) {
        return;
    }
    const auto* raw = reinterpret_cast<const RAWINPUT*>(buffer.data());
    // Absolute devices report positions, not steps, and adding those up would give meaningless
    // motion.
    if (raw->header.dwType != RIM_TYPEMOUSE || (raw->data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) {
        return;
    }
    add_raw_motion(raw->data.mouse.lLastX, raw->data.mouse.lLastY);
}

}  // namespace orvo
