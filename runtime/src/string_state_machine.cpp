// apply_event of the string state machine.
#include "orvo/runtime/string_state_machine.h"

#include <cstddef>
#include <utility>

namespace orvo {

namespace {
// Runs a string-keyed transition table: the constructor places the machine in its initial state,
// and apply_event moves it when exactly one row matches. An ambiguous event changes just the
// diagnostic; an unmatched one changes nothing, so an earlier diagnostic stays.
constexpr const char* diagnostic_ok = "ok";
constexpr const char* diagnostic_ambiguous = "Ambiguous state transition";
}  // namespace

string_state_machine::string_state_machine(std::string initial_state, std::vector<state_transition> table)
    : current_state(initial_state),
      previous_state(std::move(initial_state)),
      diagnostic(diagnostic_ok),
      transitions(std::move(table)) {}

bool string_state_machine::apply_event(std::string event) {
    std::size_t matches = 0;
    const state_transition* match = nullptr;
    // Scans the full table rather than stopping at the first hit, since a second match must be
    // counted to refuse the event.
    for (const state_transition& row : transitions) {
        if (row.from == current_state && row.event == event) {
            ++matches;
            match = &row;
        }
    }
    if (matches > 1) {
        diagnostic = diagnostic_ambiguous;
        return false;
    }
    if (matches == 0) {
        return false;
    }
    previous_state = current_state;
    current_state = match->to;
    last_event = std::move(event);
    ++transitions_taken;
    diagnostic = diagnostic_ok;
    return true;
}

}  // namespace orvo
