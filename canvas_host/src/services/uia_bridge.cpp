// The UI Automation bridge: answers WM_GETOBJECT for enabled window roots
// through "UIAutomationCore.dll" and forgets a window's entries when it goes.
#include "services/uia_bridge.h"

namespace orvo {

namespace {

constexpr const char* automation_entry_names[] = {
    "UiaReturnRawElementProvider",
    "UiaHostProviderFromHwnd",
};
constexpr const char* string_entry_names[] = {
    "SysAllocString", "SysFreeString", "SafeArrayCreateVector", "SafeArrayAccessData", "SafeArrayUnaccessData",
};
constexpr const char* event_entry_names[] = {
    "UiaRaiseAutomationEvent",
    "UiaRaiseAutomationPropertyChangedEvent",
    "UiaRaiseStructureChangedEvent",
};

void load_bridge(uia_bridge_state& bridge) {
    if (bridge.loaded != 0) {
        return;
    }
    bridge.loaded = 1;
    bridge.automation_library.reset(LoadLibraryW(L"UIAutomationCore.dll"));
    bridge.automation_strings_library.reset(LoadLibraryW(L"OleAut32.dll"));
    const HMODULE automation = bridge.automation_library.get();
    const HMODULE strings = bridge.automation_strings_library.get();
    std::size_t slot = 0;
    for (const char* name : automation_entry_names) {
        bridge.entry_points[slot++] = automation != nullptr ? GetProcAddress(automation, name) : nullptr;
    }
    for (const char* name : string_entry_names) {
        bridge.entry_points[slot++] = strings != nullptr ? GetProcAddress(strings, name) : nullptr;
    }
    for (const char* name : event_entry_names) {
        bridge.entry_points[slot++] = automation != nullptr ? GetProcAddress(automation, name) : nullptr;
    }
}

uia_element* enabled_root(uia_bridge_state& bridge, std::int32_t window_id, HWND window) {
    if (window_id < 1 || window_id > static_cast<std::int32_t>(uia_window_roots)) {
        return nullptr;
    }
    uia_element& root = bridge.roots[static_cast<std::size_t>(window_id - 1)];
    return root.flags.enabled != 0 && root.window == window ? &root : nullptr;
}

}  // namespace

uia_bridge_state& uia_bridge() {
    static uia_bridge_state bridge;
    return bridge;
}

LRESULT uia_get_object(HWND window, std::int32_t window_id, WPARAM wParam, LPARAM) {
    auto& bridge = uia_bridge();
    ++bridge.requests;
    if (uia_element* root = enabled_root(bridge, window_id, window); root != nullptr) {
        load_bridge(bridge);
        const auto return_provider = entry_point_as<uia_return_raw_element_provider_fn>(bridge.entry_points[0]);
        if (return_provider != nullptr && root->provider != nullptr) {
            bridge.last_result = return_provider(window, wParam, uia_root_object_id, root->provider);
            return bridge.last_result;
        }
    }
    return DefWindowProcW(window, WM_GETOBJECT, wParam, uia_root_object_id);
}

void uia_window_destroyed(std::int32_t window_id) {
    if (window_id < 1 || window_id > static_cast<std::int32_t>(uia_window_roots)) {
        return;
    }
    auto& bridge = uia_bridge();
    const auto index = static_cast<std::size_t>(window_id - 1);
    uia_element& root = bridge.roots[index];
    root.flags = uia_element_flags{};
    root.first_value = 0;
    root.second_value = 0;
    root.name.clear();
    root.automation_id.clear();
    bridge.window_focus[index] = 0;
    bridge.window_generation[index] = 0;
    for (uia_element& element : bridge.elements) {
        if (element.window_id == window_id) {
            element.flags = uia_element_flags{};
        }
    }
}

}  // namespace orvo
