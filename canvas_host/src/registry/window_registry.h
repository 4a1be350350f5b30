// The host's process-wide window registry and the per-window record that every
// part of the host reads and writes.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/input_events.h"
#include "core/key_presses.h"

namespace orvo {

// One font of the canvas with the display lists of its glyphs 32..127.
struct font_face {
    std::uint32_t list_base = 0;  // 0: not built
    HFONT font = nullptr;
};

inline constexpr int font_face_count = 10;

// The state of one window. The record owns its native handles, but releases
// them only in close_window: handles still held at process exit are left to
// the system.
struct window_record {
    std::int32_t id = 0;

    HWND window = nullptr;
    HDC device_context = nullptr;
    HGLRC gl_context = nullptr;

    std::uint8_t srgb_framebuffer = 0;
    std::uint8_t srgb_output_active = 0;
    std::uint8_t translucent = 0;

    void* blend_func_separate = nullptr;  // never loaded in this program

    // Layered presentation of translucent windows.
    HDC memory_dc = nullptr;
    HBITMAP dib_section = nullptr;
    HGDIOBJ dib_replaced_object = nullptr;
    void* dib_bits = nullptr;
    std::uint32_t dib_width = 0;
    std::uint32_t dib_height = 0;
    std::uint64_t dib_bytes = 0;
    std::uint64_t frames_presented = 0;
    std::uint64_t sample_pixel = 0;  // 0xAARRGGBB of the top-left pixel
    std::uint8_t presented = 0;

    // 12, 13, 15, 20 and 28 px, each at weight 400 then 700.
    std::array<font_face, font_face_count> fonts{};

    std::int32_t client_width = 0;
    std::int32_t client_height = 0;
    std::int32_t window_x = 0;
    std::int32_t window_y = 0;

    std::uint8_t open = 0;
    std::uint8_t visible = 0;
    std::uint8_t focused = 0;
    std::uint8_t minimized = 0;
    std::uint8_t close_requested = 0;

    std::int32_t parent_id = 0;

    std::int32_t dpi_scale = 100;     // percent
    std::int32_t monitor_number = 1;  // 1-based in the registry's monitor list; 0 = none

    std::uint64_t last_sequence = 0;
    std::uint64_t last_kind = 0;
    std::uint64_t event_sequence_copy = 0;

    std::uint64_t first_payload = 0;   // key: virtual key; drop: 1 when a path was taken
    std::uint64_t second_payload = 0;  // key: virtual key; drop: number of files
    std::uint64_t modifier_snapshot = 0;
    std::uint64_t repeat = 0;
    std::uint64_t key_sequence_copy = 0;

    pointer_sample pointer{};
    pointer_down_snapshot pointer_down{};
    std::uint64_t touch_points_seen = 0;

    std::string dropped_path;  // UTF-8

    std::uint64_t modifier_mask = 0;  // shift 1, control 2, alt 4
    first_press_counts first_presses{};

    std::string text_input;  // UTF-8, at most 512 bytes
    std::uint64_t text_change_counter = 0;
    std::uint16_t pending_high_surrogate = 0;

    std::string composition_text;  // UTF-8, at most 512 bytes
    std::uint64_t composition_change_counter = 0;
    std::uint8_t composing = 0;

    std::int32_t caret_x = -1;
    std::int32_t caret_y = -1;
    std::int32_t caret_height = 0;

    std::uint8_t caption_buttons = 0;
    std::uint8_t custom_frame = 0;
    std::uint8_t resizing = 0;
    std::uint32_t resize_hit_code = 0;
    POINT resize_start_cursor{};
    RECT resize_start_rect{};
};

// Process-wide state of the host.
struct window_registry_state {
    std::unordered_map<std::int32_t, std::unique_ptr<window_record>> windows;
    std::vector<HMONITOR> monitors;  // in order of first sight
    std::int32_t next_id = 1;
    std::int32_t current_id = 0;
    std::int32_t active_id = 0;
    std::uint64_t event_sequence = 1;

    // Pointer lock.
    HWND lock_window = nullptr;
    std::uint8_t lock_requested = 0;
    std::uint8_t lock_active = 0;
    std::uint8_t raw_input_registered = 0;
    std::uint8_t cursor_visible = 1;
    // x in the low 32 bits, y in the high 32 bits, each saturating; raised by
    // compare-and-swap.
    std::atomic<std::int64_t> raw_motion{0};
    std::int64_t raw_motion_spare = 0;

    // Layered-present DIB budget shared by all windows.
    std::uint64_t dib_count = 0;
    std::uint64_t dib_total_bytes = 0;

    // The 1 ms system timer resolution is requested (until CloseAllWindows).
    std::uint8_t fine_timer_held = 0;

    window_registry_state();
    ~window_registry_state();
    window_registry_state(const window_registry_state&) = delete;
    window_registry_state& operator=(const window_registry_state&) = delete;
};

// The registry, created on first use.
window_registry_state& window_registry();

window_record* find_window(std::int32_t id);
// The record whose window handle is `window`, found by walking every record.
window_record* find_window_by_handle(HWND window);
window_record* current_window();
void stamp_event(window_record& record, std::int32_t kind);
void pump_messages();
window_record& require_open_window(std::string_view operation);
std::unique_ptr<window_record> make_window_record();
void delete_window_record(std::unique_ptr<window_record> record);

}  // namespace orvo
