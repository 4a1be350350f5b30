// The string state machine under random tables and events, compared after
// every event with a model written from its rules: exactly one matching row
// is taken, several record "Ambiguous state transition" and stay, none
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/runtime/string_state_machine.h"

namespace {

// A few short names, so that rows share states and events and collide.
std::string draw_name(FuzzedDataProvider& input) { return orvo::fuzz::draw_text(input, {"", "a", "b", "c", "ab"}, 4); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<orvo::state_transition> table(input.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (orvo::state_transition& row : table) {
        row.from = draw_name(input);
        row.event = draw_name(input);
        row.to = draw_name(input);
    }
    const std::string initial = draw_name(input);
    orvo::string_state_machine machine(initial, table);
    orvo::fuzz::check(machine.current_state == initial && machine.previous_state == initial &&
                          machine.last_event.empty() && machine.transitions_taken == 0 && machine.diagnostic == "ok" &&
                          machine.transitions == table,
                      "a new machine starts in its initial state with its table");

    while (input.remaining_bytes() > 0) {
        const orvo::string_state_machine before = machine;
        std::string event;
        bool taken = false;
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                // The machine's own state as the event.
                event = machine.current_state;
                taken = machine.apply_event(machine.current_state);
                break;
            case 1:
                event = machine.last_event;
                taken = machine.apply_event(machine.last_event);
                break;
            default:
                event = draw_name(input);
                taken = machine.apply_event(event);
                break;
        }

        std::size_t matches = 0;
        const orvo::state_transition* last_match = nullptr;
        for (const orvo::state_transition& row : before.transitions) {
            if (row.from == before.current_state && row.event == event) {
                ++matches;
                last_match = &row;
            }
        }
        orvo::string_state_machine expected = before;
        if (matches == 1) {
            expected.previous_state = before.current_state;
            expected.current_state = last_match->to;
            expected.last_event = event;
            expected.transitions_taken = before.transitions_taken + 1;
            expected.diagnostic = "ok";
        } else if (matches > 1) {
            expected.diagnostic = "Ambiguous state transition";
        }
        orvo::fuzz::check(taken == (matches == 1), "an event is taken exactly when one row matches");
        orvo::fuzz::check(machine == expected, "the machine follows its rules");
    }
    return 0;
}
