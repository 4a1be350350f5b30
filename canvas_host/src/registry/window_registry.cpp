// The process-wide window registry and the record helpers every part of the
// host shares: lookup, the current window, event stamping and dispatch.
#include "registry/window_registry.h"

#include <utility>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"

namespace orvo {

namespace {
constexpr int messages_per_pump = 32;
}  // namespace

window_registry_state::window_registry_state() = default;

// Records still holding native handles keep them: at exit the system reclaims
// them, and destroying windows from a static destructor is not safe.
window_registry_state::~window_registry_state() {
    monitors.clear();
    for (auto& entry : windows) {
        delete_window_record(std::move(entry.second));
    }
    windows.clear();
}

window_registry_state& window_registry() {
    static window_registry_state registry;
    return registry;
}

window_record* find_window(std::int32_t id) {
    auto& windows = window_registry().windows;
    if (windows.empty()) {
        return nullptr;
    }
    const auto found = windows.find(id);
    return found == windows.end() ? nullptr : found->second.get();
}

window_record* find_window_by_handle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (auto& entry : window_registry().windows) {
        if (entry.second && entry.second->window == window) {
            return entry.second.get();
        }
    }
    return nullptr;
}

window_record* current_window() {
    auto& registry = window_registry();
    if (window_record* active = find_window(registry.active_id); active != nullptr && active->open) {
        return active;
    }
    window_record* current = find_window(registry.current_id);
    if (current == nullptr || !current->open) {
        return nullptr;
    }
    registry.active_id = registry.current_id;
    return current;
}

void stamp_event(window_record& record, std::int32_t kind) {
    auto& registry = window_registry();
    const std::uint64_t sequence = registry.event_sequence++;
    record.last_sequence = sequence;
    record.event_sequence_copy = sequence;
    record.key_sequence_copy = sequence;
    if (kind != 0) {
        record.last_kind = static_cast<std::uint64_t>(kind);
    }
}

void pump_messages() {
    MSG message{};
    for (int i = 0; i < messages_per_pump && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

window_record& require_open_window(std::string_view operation) {
    pump_messages();
    window_record* record = current_window();
    const bool usable = record != nullptr && record->open && record->window != nullptr &&
                        record->device_context != nullptr && record->gl_context != nullptr;
    if (!usable) {
        std::string message(window_not_open_message);
        message += operation;
        check_or_throw(false, message);
    }
    wglMakeCurrent(record->device_context, record->gl_context);
    return *record;
}

std::unique_ptr<window_record> make_window_record() {
    // The member initialisers hold the defaults: everything zero except the
    // unset caret, 100 % scale and the first monitor.
    return std::make_unique<window_record>();
}

void delete_window_record(std::unique_ptr<window_record> record) {
    if (!record) {
        return;
    }
    record->composition_text.clear();
    record->text_input.clear();
    record->dropped_path.clear();
    record.reset();
}

}  // namespace orvo
