// Random operation sequences on the native UI host provider, with arguments
// from small pools (the owner thread or another, times and correlations at
// their edges, texts that hold "; "). After every step: nothing escaped as an
// exception; log line k carries sequence k + 1; the log's times rise strictly
// until they stop at the largest 32-bit value; a refusal changed nothing but
// the diagnostic and the failure count (initialize's refusals may also move
// the state and log its cleanup); the diagnostics line equals the one rebuilt
// here from the provider's fields.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"

namespace {

using orvo::fuzz::check;
using orvo::fuzz::draw_number;

constexpr std::int32_t owner = 7;
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Three of the listed texts are there for their shape: the empty one, "a; b", which holds the
// separator of the log line and the diagnostics line, and "{0}", which looks like a format
// placeholder. Both line forms insert texts as they stand, so nothing here may assume that a "; "
// ends a field.
std::string text(FuzzedDataProvider& input) { return orvo::fuzz::draw_text(input, {"", "w", "v", "a; b", "{0}"}, 8); }
// One draw value in eight gives thread 8, which is not the owner. The rest give 7, so most
// operations get past the owner check and reach their own logic. Exhausted input yields the low
// end of the range, which is the owner.
std::int32_t thread(FuzzedDataProvider& input) { return input.ConsumeIntegralInRange<int>(0, 7) == 7 ? 8 : owner; }
// Serves both times and correlations. Small and repeated values fall at or below the last logged
// one and force the "last plus one" rule, while int32_max reaches the point where that rule has to
// stop.
std::int32_t moment(FuzzedDataProvider& input) { return draw_number(input, {0, 1, 100, int32_max}); }
std::int32_t small(FuzzedDataProvider& input) { return draw_number(input, {0, 1, 2, 3}); }

orvo::native_ui_host_capabilities draw_capabilities(FuzzedDataProvider& input) {
    orvo::native_ui_host_capabilities capabilities;
    // Seven draw values in eight give a contract that initialize can accept. The eighth draws
    // schema, version and name separately, so a refusal can come from one of them or from several.
    const bool usable = input.ConsumeIntegralInRange<int>(0, 7) != 7;
    capabilities.capability_schema = usable ? "orvo.native-ui-host-capabilities.v1" : text(input);
    capabilities.contract_version = usable ? 1 : small(input);
    capabilities.provider_name = usable ? input.PickValueInArray<std::string>({"P", "a; b"}) : text(input);
    // Each flag is false only when the first draw is true and the second false, so about three
    // capabilities in four are offered. The second draw is consumed only when the first is true.
    capabilities.accessibility = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.text_input = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.clipboard = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.display_topology = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.session_lifecycle = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.virtual_keyboard = !input.ConsumeBool() || input.ConsumeBool();
    capabilities.delayed_clipboard = !input.ConsumeBool() || input.ConsumeBool();
    return capabilities;
}

orvo::host_display_info draw_display(FuzzedDataProvider& input) {
    orvo::host_display_info display;
    // With just two usable ids, a later publish often meets a row that already exists and takes
    // the overwrite path. The empty id is there to be refused.
    display.id = input.PickValueInArray<std::string>({"d1", "d2", ""});
    display.width = draw_number(input, {1920});
    display.height = draw_number(input, {1080});
    // The corners x, y, work_x and work_y keep their default 0, so a work size copied from the
    // display gives a work area that exactly fills it. The other draw may give one that does not
    // fit.
    display.work_width = input.ConsumeBool() ? display.width : draw_number(input, {0});
    display.work_height = input.ConsumeBool() ? display.height : draw_number(input, {0});
    display.scale = draw_number(input, {100});
    display.primary = input.ConsumeBool();
    return display;
}

// Reads fields only: the provider's operations are not const and cannot be called through this
// reference, so the expected text owes nothing to the code under test. A field added to the
// diagnostics line, or moved within it, must be changed here too.
std::string rebuilt_diagnostics(const orvo::native_ui_host_provider& p) {
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    return "native-ui-host-provider: schema=" + p.provider_schema + "; version=" + n(p.provider_version) +
           "; provider=" + p.provider_name + "; state=" + p.state + "; owner-thread=" + n(p.owner_thread) +
           "; sequence=" + n(static_cast<std::int64_t>(p.next_sequence) - 1) + "; timestamp=" + n(p.last_time) +
           "; correlation=" + n(p.last_correlation) +
           "; events=" + n(static_cast<std::int64_t>(p.host_event_log.size())) +
           "; nodes=" + n(static_cast<std::int64_t>(p.accessibility_node_table.ids.size())) +
           "; displays=" + n(static_cast<std::int64_t>(p.display_topology_table.ids.size())) +
           "; topology=" + n(p.topology_revision) + "; session=" + p.session_state +
           "; composition=" + flag(p.text_input_state.composition_active) +
           "; keyboard-requested=" + flag(p.text_input_state.keyboard_requested) +
           "; keyboard-visible=" + flag(p.text_input_state.keyboard_visible) +
           "; clipboard-format=" + p.clipboard_state.clipboard_format + "; failures=" + n(p.failures) +
           "; allocations=" + n(p.allocations) + "; max-latency-us=" + n(p.max_latency) +
           "; diagnostic=" + p.diagnostic;
}

// The sequence and the time of a log line 'host-event N: time=T; ...'.
bool line_numbers(const std::string& line, std::int64_t& sequence, std::int64_t& time) {
    const std::string head = "host-event ";
    // The first match is the real one, because only the sequence number stands between the head
    // and ": time=". Drawn texts come later in the line and cannot shift it. If nothing is found,
    // the search for ';' starts at npos and also finds nothing, so the test below refuses the
    // line.
    const std::size_t colon = line.find(": time=");
    const std::size_t end = line.find(';', colon);
    if (line.compare(0, head.size(), head) != 0 || colon == std::string::npos || end == std::string::npos) {
        return false;
    }
    sequence = std::stoll(line.substr(head.size(), colon - head.size()));
    // ": time=" is 7 characters long. In "host-event 3: time=100; ..." the colon is at 12 and the
    // ';' at 22, so the sequence is the 1 character from 11 and the time the 22 - 12 - 7 = 3
    // characters from 19.
    time = std::stoll(line.substr(colon + 7, end - colon - 7));
    return true;
}

// Runs one operation; true when it reported success.
bool run_operation(FuzzedDataProvider& input, orvo::native_ui_host_provider& p, bool& is_initialize) {
    is_initialize = false;
    // Values 0 and 1 both initialize, since most operations need a "ready" provider, and 23 and 24
    // both fall to the queries in default. A new operation needs its own case and a wider range.
    switch (input.ConsumeIntegralInRange<int>(0, 24)) {
        case 0:
        case 1:
            is_initialize = true;
            return p.initialize(input.ConsumeIntegralInRange<int>(0, 7) != 7,
                                input.ConsumeIntegralInRange<int>(0, 7) == 7, thread(input), moment(input),
                                moment(input));
        // Takes the thread last, whereas the other operations take it before time and correlation.
        // All three are 32-bit integers, so a swapped order would still compile.
        case 2: return p.window_event(text(input), text(input), moment(input), moment(input), thread(input));
        case 3: return p.accessibility_batch_begin(thread(input), moment(input), moment(input));
        case 4:
            return p.accessibility_update(input.PickValueInArray<std::string>({"n1", "n2", ""}), small(input),
                                          text(input), text(input), thread(input));
        case 5: return p.accessibility_batch_commit(thread(input), moment(input), moment(input));
        case 6:
            return p.accessibility_action(input.PickValueInArray<std::string>({"n1", "n2"}), small(input), text(input),
                                          input.ConsumeBool(), thread(input), moment(input), moment(input));
        case 7:
            // The ten numbers are drawn independently, so ranges that end before they start, such
            // as 3 to 1, also occur.
            return p.text_input_begin(text(input), text(input), small(input), small(input), small(input), small(input),
                                      small(input), small(input), small(input), small(input), small(input),
                                      small(input), text(input), text(input), input.ConsumeBool(), input.ConsumeBool(),
                                      thread(input), moment(input), moment(input));
        case 8:
            return p.surrounding_text_update(text(input), text(input), small(input), small(input), small(input),
                                             small(input), thread(input), moment(input), moment(input));
        case 9:
            return p.text_input_commit(text(input), text(input), small(input), small(input), thread(input),
                                       moment(input), moment(input));
        case 10: return p.text_input_cancel(text(input), text(input), thread(input), moment(input), moment(input));
        case 11: return p.text_focus_transfer(text(input), text(input), thread(input), moment(input), moment(input));
        case 12:
            return p.virtual_keyboard_update(input.ConsumeBool(), input.ConsumeBool(), text(input), thread(input),
                                             moment(input), moment(input));
        case 13: {
            // The first three formats are the supported ones; "text/html" is there to be refused.
            const std::string format = input.PickValueInArray<std::string>(
                {"text/plain;charset=utf-8", "image/rgba8", "application/orvo-value-v1", "text/html"});
            return p.clipboard_set(text(input), format, text(input), input.ConsumeBool(), input.ConsumeBool(),
                                   thread(input), moment(input), moment(input));
        }
        case 14:
            return p.clipboard_materialize(text(input), text(input), input.ConsumeBool(), thread(input), moment(input),
                                           moment(input));
        case 15: {
            // clipboard_read returns a text, and an empty one may be either a refusal or an empty
            // payload. The failure count tells the two apart.
            const int failures = p.failures;
            p.clipboard_read(input.PickValueInArray<std::string>({"text/plain;charset=utf-8", "image/rgba8"}),
                             input.ConsumeBool(), thread(input), moment(input), moment(input));
            return p.failures == failures;
        }
        case 16: return p.display_publish(draw_display(input), thread(input));
        case 17: return p.display_topology_commit(thread(input), moment(input), moment(input));
        case 18:
            return p.session_transition(input.ConsumeBool(), text(input), thread(input), moment(input), moment(input));
        // The sequence goes on after a loss or a teardown, so later steps also exercise the
        // operations on a provider that is no longer "ready".
        case 19: return p.provider_loss(text(input), thread(input), moment(input), moment(input));
        case 20: return p.teardown(thread(input), moment(input), moment(input));
        case 21:
            // The log itself, with no gate.
            p.record_event(text(input), text(input), text(input), text(input), moment(input), moment(input),
                           small(input));
            return true;
        // Returns false by contract, so this step takes the caller's refusal branch with arbitrary
        // texts.
        case 22: return p.reject(text(input), text(input));
        default: {
            // The queries never change the provider.
            const orvo::native_ui_host_provider before = p;
            p.has_capability(text(input));
            p.is_supported_clipboard_format(text(input));
            p.find_accessibility_node(text(input));
            p.find_display(text(input));
            // Covers the index before the log, the first line and the one just past the end. On an
            // empty log, 0 is already past the end.
            const std::int32_t index = draw_number(input, {-1, 0, static_cast<std::int32_t>(p.host_event_log.size())});
            const std::string line = p.event_at(index);
            check(index >= 0 && static_cast<std::size_t>(index) < p.host_event_log.size()
                      ? line == p.host_event_log[static_cast<std::size_t>(index)]
                      : line.empty(),
                  "event_at gives the line at its index, else nothing");
            check(p == before, "queries change nothing");
            return true;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        orvo::native_ui_host_provider provider(draw_capabilities(input), owner);
        std::size_t checked_lines = 0;
        std::int64_t last_time = std::numeric_limits<std::int64_t>::min();
        // Each step consumes at least the byte that selects its operation, so the loop ends. A
        // step that runs out of input midway finishes on default draws and is still checked.
        while (input.remaining_bytes() > 0) {
            const orvo::native_ui_host_provider before = provider;
            bool is_initialize = false;
            const bool accepted = run_operation(input, provider, is_initialize);

            if (!accepted) {
                check(provider.failures == before.failures + 1 || before.failures == int32_max,
                      "a refusal counts one failure");
                // Starts from the state before the step and takes over just the fields a refusal
                // may change, so a difference in any other field fails the comparison, including
                // fields added to the provider later.
                orvo::native_ui_host_provider expected = before;
                expected.diagnostic = provider.diagnostic;
                expected.failures = provider.failures;
                if (is_initialize) {
                    // initialize's refusals move the state aside and may log
                    // the cleanup of a failed publication.
                    expected.state = provider.state;
                    // These fields move together when a line is logged. max_latency is not among
                    // them, so a refused initialize must leave it as it was.
                    expected.host_event_log = provider.host_event_log;
                    expected.next_sequence = provider.next_sequence;
                    expected.last_time = provider.last_time;
                    expected.last_correlation = provider.last_correlation;
                    expected.allocations = provider.allocations;
                }
                check(provider == expected, "a refusal changes nothing but the diagnostic and the failure count");
            } else {
                check(provider.failures == before.failures, "a success counts no failure");
            }

            // checked_lines outlives the step, so each line is checked once, however many lines
            // one operation adds, and lines from a refused initialize are included.
            for (; checked_lines < provider.host_event_log.size(); ++checked_lines) {
                std::int64_t sequence = 0;
                std::int64_t time = 0;
                check(line_numbers(provider.host_event_log[checked_lines], sequence, time), "a log line's form");
                check(sequence == static_cast<std::int64_t>(checked_lines) + 1, "log line k carries sequence k + 1");
                // With 100 as the last time, another 100 must be logged as 101. Only at int32_max
                // may two neighbouring lines carry the same time.
                check(time > last_time || (time == int32_max && last_time == int32_max),
                      "times rise strictly until the largest value");
                last_time = time;
            }
            // The loop above would pass over a shortened log without a word, so its length is
            // compared separately.
            check(provider.host_event_log.size() >= before.host_event_log.size(), "the log never shrinks");
            check(provider.provider_diagnostics() == rebuilt_diagnostics(provider),
                  "the diagnostics line shows the provider's fields");
        }
    } catch (...) {
        check(false, "no provider operation throws");
    }
    return 0;
}
