// string_state_machine: taken, ambiguous and unmatched events.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "orvo/runtime/string_state_machine.h"

namespace orvo {
namespace {

// Drives string_state_machine through its public fields and apply_event, checking that a taken
// event updates the state, history, counter and diagnostic together while a refused one leaves the
// state alone. The main test is a table of steps applied to one machine, so the expected values
// build on the steps before them. The assertion here requires a virtual destructor, which deleting
// a derived machine through a base pointer needs.
static_assert(std::has_virtual_destructor_v<string_state_machine>);

const char* const ambiguous = "Ambiguous state transition";

TEST(StringStateMachine, StartsInTheInitialStateWithTheTableAsGiven) {
    // The two identical rows show that the constructor keeps duplicates instead of merging or
    // refusing them.
    const std::vector<state_transition> table = {{"idle", "go", "busy"}, {"idle", "go", "busy"}};
    const string_state_machine machine("idle", table);
    EXPECT_EQ(machine.current_state, "idle");
    EXPECT_EQ(machine.previous_state, "idle");
    EXPECT_EQ(machine.last_event, "");
    EXPECT_EQ(machine.transitions_taken, 0u);
    EXPECT_EQ(machine.diagnostic, "ok");
    EXPECT_EQ(machine.transitions, table);
}

// One event, the expected return value and the fields expected afterwards, for refused events too.
struct event_step {
    std::string event;
    bool taken;
    std::string current;
    std::string previous;
    std::string last_event;
    std::uint32_t transitions_taken;
    std::string diagnostic;
};

TEST(StringStateMachine, AppliesEventsInSequence) {
    // go has two rows from idle but one from busy, so the same event is ambiguous first and taken
    // later. done has no outgoing rows, so stop is refused there.
    string_state_machine machine("idle", {
                                             {"idle", "go", "busy"},
                                             {"idle", "go", "paused"},
                                             {"idle", "start", "busy"},
                                             {"busy", "go", "done"},
                                             {"busy", "stop", "idle"},
                                         });
    const std::vector<event_step> steps = {
        // Two rows for one state and event: refused, state kept.
        {"go", false, "idle", "idle", "", 0, ambiguous},
        // No row at all: the ambiguous diagnostic stays.
        {"jump", false, "idle", "idle", "", 0, ambiguous},
        // Events and states compare byte for byte.
        {"Start", false, "idle", "idle", "", 0, ambiguous},
        {"start ", false, "idle", "idle", "", 0, ambiguous},
        // One row: taken, and the diagnostic is back to "ok".
        {"start", true, "busy", "idle", "start", 1, "ok"},
        // "start" has no row from "busy".
        {"start", false, "busy", "idle", "start", 1, "ok"},
        // Rows of other states do not make "go" ambiguous here.
        {"go", true, "done", "busy", "go", 2, "ok"},
        {"stop", false, "done", "busy", "go", 2, "ok"},
    };
    for (const event_step& step : steps) {
        SCOPED_TRACE(step.event + " -> " + step.current);
        EXPECT_EQ(machine.apply_event(step.event), step.taken);
        EXPECT_EQ(machine.current_state, step.current);
        EXPECT_EQ(machine.previous_state, step.previous);
        EXPECT_EQ(machine.last_event, step.last_event);
        EXPECT_EQ(machine.transitions_taken, step.transitions_taken);
        EXPECT_EQ(machine.diagnostic, step.diagnostic);
    }
}

TEST(StringStateMachine, TakesAnEventThatIsOneOfItsOwnStates) {
    string_state_machine machine("a", {{"a", "a", "b"}});
    // The argument is copied into the by-value parameter before current_state changes, so
    // last_event becomes a rather than b.
    EXPECT_TRUE(machine.apply_event(machine.current_state));
    EXPECT_EQ(machine.current_state, "b");
    EXPECT_EQ(machine.previous_state, "a");
    EXPECT_EQ(machine.last_event, "a");
}

TEST(StringStateMachine, AnEmptyTableTakesNothing) {
    string_state_machine machine("", {});
    // An empty state and an empty event are not a wildcard; with zero matches the diagnostic keeps
    // its starting ok.
    EXPECT_FALSE(machine.apply_event(""));
    EXPECT_EQ(machine.current_state, "");
    EXPECT_EQ(machine.diagnostic, "ok");
}

}  // namespace
}  // namespace orvo
