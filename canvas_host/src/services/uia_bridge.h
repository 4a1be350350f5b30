// The UI Automation bridge: per-window root records that answer WM_GETOBJECT
// through "UIAutomationCore.dll", loaded by name on first need.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "registry/win32_handles.h"

namespace orvo {

inline constexpr LPARAM uia_root_object_id = -25;
inline constexpr std::int32_t uia_window_control_type = 50032;
inline constexpr std::size_t uia_window_roots = 16;
inline constexpr std::size_t uia_element_count = 256;

struct uia_element_flags {
    std::uint8_t present = 1;
    std::uint8_t enabled = 0;
    std::uint8_t focused = 0;
    std::uint8_t content = 1;

    friend bool operator==(const uia_element_flags&, const uia_element_flags&) = default;
};

struct uia_element {
    std::int32_t kind = 1;
    std::int32_t window_id = 0;
    HWND window = nullptr;
    std::int64_t first_value = 0;
    std::int64_t second_value = 0;
    std::int32_t control_type = uia_window_control_type;
    uia_element_flags flags{};
    std::int32_t level = 1;
    std::wstring name;
    std::wstring automation_id;
    std::wstring class_name;
    std::wstring help_text;
    // The provider object handed to UI Automation for a root; none exists in
    // this program, so an enabled root without one is answered by default.
    void* provider = nullptr;
};

using uia_return_raw_element_provider_fn = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, void*);

struct uia_bridge_state {
    std::uint8_t loaded = 0;
    unique_module automation_library;          // "UIAutomationCore.dll"
    unique_module automation_strings_library;  // "OleAut32.dll"
    std::array<FARPROC, 10> entry_points{};
    std::array<uia_element, uia_window_roots> roots{};
    std::array<uia_element, uia_element_count> elements{};
    std::array<std::int64_t, uia_window_roots> window_focus{};
    std::array<std::int64_t, uia_window_roots> window_generation{};
    std::uint64_t requests = 0;
    LRESULT last_result = 0;
    std::wstring text;
};

// The process-wide bridge, created on first use and destroyed at exit.
uia_bridge_state& uia_bridge();

// WM_GETOBJECT of `window` (record id `window_id`, 0 without a record).
LRESULT uia_get_object(HWND window, std::int32_t window_id, WPARAM wParam, LPARAM lParam);
// WM_DESTROY: forgets what the bridge knew of the window.
void uia_window_destroyed(std::int32_t window_id);

}  // namespace orvo
