// Records the last session, power or activation notice with the window it
// reached and whether it leaves the session usable.
#include "services/session_events.h"

#include <wtsapi32.h>

#include "registry/window_registry.h"

namespace orvo {

namespace {

bool event_flag(session_event_kind kind, WPARAM wParam, bool focused) {
    switch (kind) {
        case session_activate_app: return wParam != 0;
        case session_power:
            if (wParam == PBT_APMSUSPEND) return false;
            return wParam == PBT_APMRESUMESUSPEND || wParam == PBT_APMRESUMEAUTOMATIC || focused;
        case session_change:
            if (wParam == WTS_SESSION_LOGOFF || wParam == WTS_SESSION_LOCK) return false;
            return wParam == WTS_SESSION_LOGON || wParam == WTS_SESSION_UNLOCK || focused;
        case session_query_end: return false;
        case session_end: return wParam == 0;
    }
    return false;
}

}  // namespace

session_events_state& session_events() {
    static session_events_state events;
    return events;
}

void record_session_event(HWND window, session_event_kind kind, WPARAM wParam, LPARAM lParam) {
    const window_record* record = find_window_by_handle(window);
    auto& events = session_events();
    ++events.counter;
    events.kind = kind;
    events.value = kind == session_query_end ? static_cast<std::uint64_t>(lParam) : static_cast<std::uint64_t>(wParam);
    events.window_id = record != nullptr ? record->id : 0;
    events.flag = event_flag(kind, wParam, record != nullptr && record->focused != 0) ? 1 : 0;
}

}  // namespace orvo
