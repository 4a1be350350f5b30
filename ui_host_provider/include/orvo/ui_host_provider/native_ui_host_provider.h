// An in-memory model of the services a native UI host offers an application:
// accessibility tree, text input and composition, clipboard with delayed data,
// display topology and session. It makes no system call, takes no lock and
// reads no clock: threads, times, correlation ids, permissions and platform
// outcomes are all arguments. Not thread-safe.
//
// Every operation is virtual, and the provider calls its own gates, event
// recording and lookups through that interface, so a derived host changes
// every operation that uses the one it overrides. A refusal is a value: false
// (an empty text from clipboard_read) with the reason stored in `diagnostic`
// and one more failure counted; nothing else changes, except the states that
// initialize's refusals move to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvo/ui_host_provider/host_capabilities.h"
#include "orvo/ui_host_provider/host_display_info.h"
#include "orvo/ui_host_provider/host_message_forms.h"
#include "orvo/ui_host_provider/host_service_tables.h"

namespace orvo {

// The provider's lifecycle state, a word: "new", "initializing" (only inside
// initialize), "ready", "failed", "unavailable", "lost" or "torn-down".
using provider_state = std::string;

class native_ui_host_provider {
public:
    // Reads `capabilities` (it is not kept) and binds the provider to
    // `owner_thread`; the provider starts in "new".
    native_ui_host_provider(const native_ui_host_capabilities& capabilities, std::int32_t owner_thread);
    virtual ~native_ui_host_provider() = default;
    native_ui_host_provider(const native_ui_host_provider&) = default;
    native_ui_host_provider& operator=(const native_ui_host_provider&) = default;
    native_ui_host_provider(native_ui_host_provider&&) = default;
    native_ui_host_provider& operator=(native_ui_host_provider&&) = default;

    // --- Gates and the event log -------------------------------------------

    // Stores the host_rejection_text of the operation and the reason, counts
    // a failure and returns false.
    virtual bool reject(std::string operation, std::string reason);
    // The flag of a capability by its contract name ("text-input", ...);
    // false for any other name.
    virtual bool has_capability(std::string capability);
    // The gate of every service operation: the provider must be "ready", the
    // caller its owner thread, and the capability offered, checked in that
    // order. The capability name is the operation word of the refusal.
    virtual bool require_capability(std::int32_t thread, std::string capability);

    // Checks the contract and the platform's two outcomes and moves "new" to
    // "ready", or to "unavailable" or "failed". Works once.
    virtual bool initialize(bool provider_available, bool publication_fails, std::int32_t thread, std::int32_t time,
                            std::int32_t correlation);
    // Appends one host_event_line. Times in the log rise strictly: a time not above
    // the last becomes the last plus one; a correlation of 0 or below becomes
    // the last plus one. Both stop at the largest 32-bit value.
    virtual void record_event(std::string category, std::string subject, std::string state, std::string detail,
                              std::int32_t time, std::int32_t correlation, std::int32_t latency);
    virtual bool window_event(std::string window, std::string event, std::int32_t time, std::int32_t correlation,
                              std::int32_t thread);

    // --- Accessibility -------------------------------------------------------

    // Index of the first node with this id, or -1.
    virtual std::int32_t find_accessibility_node(std::string id);
    virtual bool accessibility_batch_begin(std::int32_t thread, std::int32_t time, std::int32_t correlation);
    // Adds a node or changes a known one of the same or a newer generation;
    // only inside a batch, and visible at once. Logs nothing.
    virtual bool accessibility_update(std::string id, std::int32_t generation, std::string role, std::string name,
                                      std::int32_t thread);
    virtual bool accessibility_batch_commit(std::int32_t thread, std::int32_t time, std::int32_t correlation);
    // Acts on a node named by id and exact generation, never from inside
    // another action.
    virtual bool accessibility_action(std::string id, std::int32_t generation, std::string action, bool reentrant,
                                      std::int32_t thread, std::int32_t time, std::int32_t correlation);

    // --- Text input ----------------------------------------------------------

    // Starts a composition on `window` (replacing any active one) and gives
    // it text focus.
    virtual bool text_input_begin(std::string window, std::string preedit, std::int32_t selection_start,
                                  std::int32_t selection_end, std::int32_t replacement_start,
                                  std::int32_t replacement_end, std::int32_t caret_x, std::int32_t caret_y,
                                  std::int32_t caret_width, std::int32_t caret_height, std::int32_t candidate_a,
                                  std::int32_t candidate_b, std::string purpose, std::string hints, bool dead_key,
                                  bool keyboard_requested, std::int32_t thread, std::int32_t time,
                                  std::int32_t correlation);
    virtual bool surrounding_text_update(std::string window, std::string text, std::int32_t selection_start,
                                         std::int32_t selection_end, std::int32_t delete_before,
                                         std::int32_t delete_after, std::int32_t thread, std::int32_t time,
                                         std::int32_t correlation);
    virtual bool text_input_commit(std::string window, std::string text, std::int32_t replacement_start,
                                   std::int32_t replacement_end, std::int32_t thread, std::int32_t time,
                                   std::int32_t correlation);
    virtual bool text_input_cancel(std::string window, std::string reason, std::int32_t thread, std::int32_t time,
                                   std::int32_t correlation);
    // Moves text focus, cancelling an active composition on the source first.
    virtual bool text_focus_transfer(std::string from_window, std::string to_window, std::int32_t thread,
                                     std::int32_t time, std::int32_t correlation);
    // Needs only the virtual-keyboard capability.
    virtual bool virtual_keyboard_update(bool requested, bool visible, std::string state, std::int32_t thread,
                                         std::int32_t time, std::int32_t correlation);

    // --- Clipboard -----------------------------------------------------------

    // True exactly for "text/plain;charset=utf-8", "image/rgba8" and
    // "application/orvo-value-v1".
    virtual bool is_supported_clipboard_format(std::string format);
    // Replaces the entry; a delayed entry's data comes later from its owner.
    virtual bool clipboard_set(std::string owner, std::string format, std::string payload, bool delayed, bool permitted,
                               std::int32_t thread, std::int32_t time, std::int32_t correlation);
    virtual bool clipboard_materialize(std::string owner, std::string payload, bool permitted, std::int32_t thread,
                                       std::int32_t time, std::int32_t correlation);
    // The payload, or an empty text when refused.
    virtual std::string clipboard_read(std::string format, bool permitted, std::int32_t thread, std::int32_t time,
                                       std::int32_t correlation);

    // --- Displays and session ------------------------------------------------

    // Index of the first display row with this id, or -1.
    virtual std::int32_t find_display(std::string id);
    // Adds a display or overwrites a known one in place. Logs nothing; the
    // rows take effect at the next topology commit.
    virtual bool display_publish(host_display_info display, std::int32_t thread);
    // Raises the topology revision once exactly one display is primary.
    virtual bool display_topology_commit(std::int32_t thread, std::int32_t time, std::int32_t correlation);
    virtual bool session_transition(bool suspended, std::string reason, std::int32_t thread, std::int32_t time,
                                    std::int32_t correlation);

    // --- End of life and reports --------------------------------------------

    // The platform provider went away: drops the composition, the visible
    // keyboard and the clipboard's owner and data, and moves to "lost".
    virtual bool provider_loss(std::string reason, std::int32_t thread, std::int32_t time, std::int32_t correlation);
    // Moves any settled state to "torn-down"; again on a torn-down provider it
    // succeeds silently.
    virtual bool teardown(std::int32_t thread, std::int32_t time, std::int32_t correlation);
    // The log line at `index`, or an empty text outside the log.
    virtual std::string event_at(std::int32_t index);
    // One line of 21 fields, ending with the diagnostic text.
    virtual std::string provider_diagnostics();

    std::string provider_schema = "orvo.native-ui-host-provider.v1";
    std::int32_t provider_version = 1;
    std::string provider_name;
    std::string capability_schema;
    std::int32_t contract_version = 0;
    provider_state state = "new";
    std::int32_t owner_thread = 0;
    std::string diagnostic = "ok";  // the last refusal, until a successful initialize
    std::int32_t next_sequence = 1;
    std::int32_t last_time = 0;
    std::int32_t last_correlation = 0;
    std::int32_t failures = 0;
    std::int32_t allocations = 0;  // entries ever appended: 1 per event line, 4 per node, 11 per display
    std::int32_t max_latency = 0;
    bool action_in_progress = false;  // set while an accessibility action runs
    bool accessibility = false;
    bool text_input = false;
    bool clipboard = false;
    bool display_topology = false;
    bool session_lifecycle = false;
    bool virtual_keyboard = false;
    bool delayed_clipboard = false;
    std::int32_t batch_open = 0;  // 1 while an accessibility batch is open
    accessibility_node_columns accessibility_node_table;
    host_text_input_state text_input_state;
    host_clipboard_state clipboard_state;
    display_topology_columns display_topology_table;
    std::int32_t topology_revision = 0;
    std::string session_state = "active";  // "active" or "suspended"
    std::vector<std::string> host_event_log;

    friend bool operator==(const native_ui_host_provider&, const native_ui_host_provider&) = default;
};

}  // namespace orvo
