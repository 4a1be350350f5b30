// The application's session: "active" or "suspended".
#include <cstdint>
#include <string>
#include <utility>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"

namespace orvo {

// Switches the application between "active" and "suspended" once the capability gate has passed,
// refusing a switch to the state already held. The new state is stored before the event goes out,
// so an override of record_event already sees it, and target is moved from only after its last
// use.
bool native_ui_host_provider::session_transition(bool suspended, std::string reason, std::int32_t thread,
                                                 std::int32_t time, std::int32_t correlation) {
    if (!require_capability(thread, "session-lifecycle")) {
        return false;
    }
    std::string target = suspended ? "suspended" : "active";
    if (target == session_state) {
        return reject("session-transition", format_message("duplicate-state={0}", {target}));
    }
    session_state = target;
    record_event("session", "application", std::move(target), std::move(reason), time, correlation, 1);
    return true;
}

}  // namespace orvo
