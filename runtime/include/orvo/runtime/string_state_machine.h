// A table-driven state machine whose states and events are byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvo {

struct state_transition {
    std::string from;  // the state in which the row applies
    std::string event;
    std::string to;  // the state it leads to

    friend bool operator==(const state_transition&, const state_transition&) = default;
};

class string_state_machine {
public:
    // Starts in `initial_state` (also the previous state) with the table kept
    // in the given order; duplicate rows are kept as given.
    string_state_machine(std::string initial_state, std::vector<state_transition> transitions);
    virtual ~string_state_machine() = default;
    string_state_machine(const string_state_machine&) = default;
    string_state_machine& operator=(const string_state_machine&) = default;
    string_state_machine(string_state_machine&&) = default;
    string_state_machine& operator=(string_state_machine&&) = default;

    // Takes the one row whose `from` is the current state and whose `event`
    // is `event` and returns true. With several such rows it records
    // "Ambiguous state transition" and stays; with none it changes nothing,
    // leaving the diagnostic as it was. Both return false. The event is taken
    // by value so that one of the machine's own states may be passed.
    virtual bool apply_event(std::string event);

    std::string current_state;
    std::string previous_state;  // the state before the last transition taken
    std::string last_event;      // the event of the last transition taken
    std::uint32_t transitions_taken = 0;
    std::string diagnostic;  // "ok" or "Ambiguous state transition"
    std::vector<state_transition> transitions;

    friend bool operator==(const string_state_machine&, const string_state_machine&) = default;
};

}  // namespace orvo
