// Construction, the refusal and the capability gate, and the event log.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/host_message_forms.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

namespace {

// Decides whether a service may act and records what came of it. The gate tests state, thread and
// capability in that order; a refusal goes through one method that stores its text and counts it,
// and an event goes through one method that gives it number, time and correlation. The table ties
// a capability's name to a pointer to a member flag, so the answer is read from the very provider
// that is asked, at the moment of asking.
struct capability_flag {
    std::string_view name;
    bool native_ui_host_provider::*flag;
};

// The names must match what the services pass to the gate. A name without a row here counts as a
// capability that is absent, so a new flag has no effect on the gate until it is listed.
constexpr std::array<capability_flag, 7> capability_flags{{
    {"accessibility", &native_ui_host_provider::accessibility},
    {"text-input", &native_ui_host_provider::text_input},
    {"clipboard", &native_ui_host_provider::clipboard},
    {"display-topology", &native_ui_host_provider::display_topology},
    {"session-lifecycle", &native_ui_host_provider::session_lifecycle},
    {"virtual-keyboard", &native_ui_host_provider::virtual_keyboard},
    {"delayed-clipboard", &native_ui_host_provider::delayed_clipboard},
}};

}  // namespace

// Copies the contract fields without judging them; initialize does that later. In the list,
// owner_thread before the parentheses is the member and inside them the parameter.
native_ui_host_provider::native_ui_host_provider(const native_ui_host_capabilities& capabilities,
                                                 std::int32_t owner_thread)
    : provider_name(capabilities.provider_name),
      capability_schema(capabilities.capability_schema),
      contract_version(capabilities.contract_version),
      owner_thread(owner_thread),
      accessibility(capabilities.accessibility),
      text_input(capabilities.text_input),
      clipboard(capabilities.clipboard),
      display_topology(capabilities.display_topology),
      session_lifecycle(capabilities.session_lifecycle),
      virtual_keyboard(capabilities.virtual_keyboard),
      delayed_clipboard(capabilities.delayed_clipboard) {}

// Returns false in every case, so a caller can refuse with a single return statement. The
// diagnostic holds just the latest refusal, while the failure count goes on rising.
bool native_ui_host_provider::reject(std::string operation, std::string reason) {
    diagnostic = host_rejection_text(std::move(operation), std::move(reason));
    failures = detail::saturating_add(failures, 1);
    return false;
}

bool native_ui_host_provider::has_capability(std::string capability) {
    for (const capability_flag& entry : capability_flags) {
        if (capability == entry.name) {
            return this->*entry.flag;
        }
    }
    return false;
}

// The capability name doubles as the operation in the refusal text. As the state is tested first,
// a call from the wrong thread on a provider that is not ready is reported as a matter of state.
bool native_ui_host_provider::require_capability(std::int32_t thread, std::string capability) {
    if (state != detail::state_ready) {
        return reject(std::move(capability), format_message("provider-state={0}", {state}));
    }
    if (thread != owner_thread) {
        return reject(std::move(capability), format_message("wrong-thread expected={0} actual={1}",
                                                            {detail::decimal(owner_thread), detail::decimal(thread)}));
    }
    if (!has_capability(capability)) {
        return reject(std::move(capability), "capability-unavailable-before-effect");
    }
    return true;
}

// Keeps logged times rising: after an event at 100, one given 90 or 100 is logged at 101 and one
// given 150 at 150. A correlation of zero or less is replaced by the last one plus 1; a positive
// one is taken as it is, even if lower than the last.
void native_ui_host_provider::record_event(std::string category, std::string subject, std::string event_state,
                                           std::string event_detail, std::int32_t time, std::int32_t correlation,
                                           std::int32_t latency) {
    const std::int32_t effective_time = time > last_time ? time : detail::saturating_add(last_time, 1);
    const std::int32_t effective_correlation =
        correlation > 0 ? correlation : detail::saturating_add(last_correlation, 1);
    if (latency > max_latency) {
        max_latency = latency;
    }
    host_event_log.push_back(host_event_line(next_sequence, effective_time, effective_correlation, std::move(category),
                                             std::move(subject), std::move(event_state), std::move(event_detail)));
    allocations = detail::saturating_add(allocations, 1);
    // Number, time and correlation move on only after the line is in the log, so an exception
    // while adding it does not use up a sequence number.
    next_sequence = detail::saturating_add(next_sequence, 1);
    last_time = effective_time;
    last_correlation = effective_correlation;
}

// The index is the position in the log, counted from 0, not the sequence number in the line. A
// negative index or one past the end gives an empty string.
std::string native_ui_host_provider::event_at(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= host_event_log.size()) {
        return {};
    }
    return host_event_log[static_cast<std::size_t>(index)];
}

}  // namespace orvo
