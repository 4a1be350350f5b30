// The last session, power and application-activation notice any canvas
// window received.
#pragma once

#include <windows.h>

#include <cstdint>

namespace orvo {

enum session_event_kind : std::int32_t {
    session_activate_app = 1,
    session_power = 2,
    session_change = 3,
    session_query_end = 4,
    session_end = 5,
};

struct session_events_state {
    std::uint64_t counter = 0;
    std::int32_t kind = 0;
    std::uint64_t value = 0;     // wParam; lParam for a query of the session's end
    std::int32_t window_id = 0;  // 0 for a window without a record
    std::uint8_t flag = 0;
};

// The process-wide state, created on first use.
session_events_state& session_events();

void record_session_event(HWND window, session_event_kind kind, WPARAM wParam, LPARAM lParam);

}  // namespace orvo
