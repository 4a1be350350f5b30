// The provider's life: initialize under the capability contract, window
// events, the loss of the platform provider and teardown.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

namespace {
// Moves the provider through its states: initialize leads from new to ready, unavailable or
// failed, a loss from ready to lost, and teardown to the end. Services and window events work in
// the ready state alone. The methods here also insist on the owner thread before they move the
// state, and the events they record go into the same log as those of the services.
constexpr std::string_view capability_contract_schema = "orvo.native-ui-host-capabilities.v1";
constexpr std::int32_t capability_contract_version = 1;
}  // namespace

// A refusal by the first check leaves the state new, so a call from the wrong thread can be
// followed by a proper one. Past that check the state changes whatever the outcome, and a second
// initialize is refused.
bool native_ui_host_provider::initialize(bool provider_available, bool publication_fails, std::int32_t thread,
                                         std::int32_t time, std::int32_t correlation) {
    if (state != detail::state_new || thread != owner_thread) {
        return reject("initialize", "invalid-state-or-thread");
    }
    // Schema and version must match exactly, so a higher version is refused like a lower one. The
    // contract is judged before availability, and a provider that fails both is reported as
    // incompatible.
    if (capability_schema != capability_contract_schema || contract_version != capability_contract_version ||
        provider_name.empty()) {
        state = detail::state_unavailable;
        return reject("initialize", "incompatible-capability-contract");
    }
    if (!provider_available) {
        state = detail::state_unavailable;
        return reject("initialize", "provider-unavailable");
    }
    state = detail::state_initializing;
    if (publication_fails) {
        state = detail::state_failed;
        // This failure leaves both an event and a refusal, unlike the two above, which only set
        // the diagnostic and the count.
        record_event("provider", provider_name, "partial-initialization-cleaned",
                     "capabilities-created-services-not-published", time, correlation, 0);
        return reject("initialize", "partial-initialization");
    }
    state = detail::state_ready;
    record_event("provider", provider_name, "ready", "owner-thread-bound", time, correlation, 0);
    // Replaces the text of an earlier refusal, such as a call from the wrong thread; the failure
    // count keeps it.
    diagnostic = "ok";
    return true;
}

// Window events depend on no capability flag, so state and thread are tested here and not through
// the capability gate.
bool native_ui_host_provider::window_event(std::string window, std::string event, std::int32_t time,
                                           std::int32_t correlation, std::int32_t thread) {
    if (state != detail::state_ready || thread != owner_thread || window.empty()) {
        return reject("window-event", "invalid-state-thread-or-window");
    }
    record_event("window", std::move(window), std::move(event), "correlated-window-runtime-event", time, correlation,
                 0);
    return true;
}

bool native_ui_host_provider::provider_loss(std::string reason, std::int32_t thread, std::int32_t time,
                                            std::int32_t correlation) {
    if (state != detail::state_ready || thread != owner_thread) {
        return reject("provider-loss", "invalid-state-or-thread");
    }
    // What lived in the platform provider goes with it; the application's own
    // model (focus, preedit, nodes, displays, session, the clipboard format)
    // stays for whoever looks at it afterwards.
    text_input_state.composition_active = false;
    text_input_state.keyboard_visible = false;
    // Owner and delayed flag go together: with the owner gone, nobody is left to deliver data that
    // was promised.
    clipboard_state.clipboard_owner.clear();
    clipboard_state.clipboard_payload.clear();
    clipboard_state.clipboard_delayed = false;
    record_event("provider", provider_name, "lost", std::move(reason), time, correlation, 1);
    // From here on the capability gate refuses the services, and teardown is the one step left.
    state = detail::state_lost;
    return true;
}

// May be repeated: a second call on the owner thread returns true and records no second event. The
// thread is tested first, so a call from another thread is refused even after the teardown.
bool native_ui_host_provider::teardown(std::int32_t thread, std::int32_t time, std::int32_t correlation) {
    if (thread != owner_thread) {
        return reject("teardown", "wrong-thread");
    }
    if (state == detail::state_torn_down) {
        return true;
    }
    // A provider that is still new is refused here, since there is nothing yet to take down; one
    // whose initialize failed is accepted.
    if (state != detail::state_ready && state != detail::state_lost && state != detail::state_failed &&
        state != detail::state_unavailable) {
        return reject("teardown", format_message("invalid-state={0}", {state}));
    }
    record_event("provider", provider_name, "torn-down", "queues-quiesced-identities-invalidated", time, correlation,
                 1);
    state = detail::state_torn_down;
    // Clears what an unfinished action, composition or batch may have left set. The log and the
    // node and display tables are kept, so events and the report can still be read.
    action_in_progress = false;
    text_input_state.composition_active = false;
    batch_open = 0;
    return true;
}

}  // namespace orvo
