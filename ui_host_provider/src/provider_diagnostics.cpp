// The provider's one-line report of its state, counters and last diagnostic.
#include <string>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

// Gathers the provider's identity, clock, table sizes, input state and counters into one line and
// changes none of them. The groups are formatted on their own and then nested: identity and clock
// become one part, the counters take the diagnostic, and the outer template joins four parts.
// Neither state nor thread is tested, so the report can also be had after a refusal, a loss or a
// teardown.
std::string native_ui_host_provider::provider_diagnostics() {
    using detail::decimal;
    const std::string identity =
        format_message("native-ui-host-provider: schema={0}; version={1}; provider={2}; state={3}",
                       {provider_schema, decimal(provider_version), provider_name, state});
    // next_sequence belongs to the event still to come, so one less is the last number used: 8 is
    // shown as sequence=7.
    const std::string clock = format_message(
        "owner-thread={0}; sequence={1}; timestamp={2}; correlation={3}",
        {decimal(owner_thread), decimal(next_sequence - 1), decimal(last_time), decimal(last_correlation)});
    const std::string tables = format_message(
        "events={0}; nodes={1}; displays={2}; topology={3}",
        {decimal(detail::count_of(host_event_log)), decimal(detail::count_of(accessibility_node_table.ids)),
         decimal(detail::count_of(display_topology_table.ids)), decimal(topology_revision)});
    const std::string input =
        format_message("session={0}; composition={1}; keyboard-requested={2}; keyboard-visible={3}",
                       {session_state, bool_text(text_input_state.composition_active),
                        bool_text(text_input_state.keyboard_requested), bool_text(text_input_state.keyboard_visible)});
    // Only the clipboard's format is shown, not its owner or payload. The format outlives a
    // provider loss, so its presence does not mean that there is data to read.
    const std::string counters = format_message(
        "clipboard-format={0}; failures={1}; allocations={2}; max-latency-us={3}",
        {clipboard_state.clipboard_format, decimal(failures), decimal(allocations), decimal(max_latency)});
    return format_message("{0}; {1}; {2}; {3}", {format_message("{0}; {1}", {identity, clock}), tables, input,
                                                 format_message("{0}; diagnostic={1}", {counters, diagnostic})});
}

}  // namespace orvo
