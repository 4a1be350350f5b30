// The event log (effective times and correlations, sequence numbers, the
// counters, the largest 32-bit values) and the diagnostics line over a
// provider's life.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::every_capability;
using test::int_max;
using test::int_min;
using test::owner;
using test::ready_provider;

// Pins what record_event writes and which counters it moves, then how provider_diagnostics sums up
// the same state. The clock tests feed clock_step rows to one provider, so every row builds on the
// last time and correlation the row before it left. A recorder derived from the provider
// intercepts record_event to see the latency each operation reports, running the operations as one
// life from initialize to teardown. The remaining tests cover the text forms, lookups in the log
// and the values at the 32-bit limit.
struct clock_step {
    const char* name;
    std::int32_t time;
    std::int32_t correlation;
    std::int32_t effective_time;
    std::int32_t effective_correlation;
    const char* line;
};

// Steps applied in order to one provider, each checked in its line.
void expect_clock(native_ui_host_provider& provider, const std::vector<clock_step>& steps) {
    // No reset happens between steps, so a wrong value in one step also shifts the expectations of
    // those after it; the trace names the step that went wrong first.
    for (const clock_step& step : steps) {
        SCOPED_TRACE(step.name);
        provider.record_event("k", "s", "e", "d", step.time, step.correlation, 0);
        EXPECT_EQ(test::last_event(provider), step.line);
        EXPECT_EQ(provider.last_time, step.effective_time);
        EXPECT_EQ(provider.last_correlation, step.effective_correlation);
    }
}

TEST(EventLog, TimesRiseStrictlyAndCorrelationsFillIn) {
    native_ui_host_provider provider(every_capability(), owner);  // the log has no gate
    // A time above the last one is taken as given; any other becomes the last plus one, so 100
    // after 100 gives 101 and 50 after that gives 102. A correlation of 1 or more is taken even if
    // it is smaller than the last; zero or less becomes the last plus one. That is why the final
    // row gets 2: the row before it set the correlation back to 1.
    expect_clock(provider, {
                               {"zero time and correlation on a fresh log", 0, 0, 1, 1,
                                "host-event 1: time=1; correlation=1; category=k; subject=s; state=e; detail=d"},
                               {"negative time and correlation", -5, -5, 2, 2,
                                "host-event 2: time=2; correlation=2; category=k; subject=s; state=e; detail=d"},
                               {"larger time, given correlation", 99, 9, 99, 9,
                                "host-event 3: time=99; correlation=9; category=k; subject=s; state=e; detail=d"},
                               {"time above the last", 100, 0, 100, 10,
                                "host-event 4: time=100; correlation=10; category=k; subject=s; state=e; detail=d"},
                               {"equal time", 100, 0, 101, 11,
                                "host-event 5: time=101; correlation=11; category=k; subject=s; state=e; detail=d"},
                               {"smaller time", 50, 0, 102, 12,
                                "host-event 6: time=102; correlation=12; category=k; subject=s; state=e; detail=d"},
                               {"a smaller correlation, down to 1, is taken as given", 103, 1, 103, 1,
                                "host-event 7: time=103; correlation=1; category=k; subject=s; state=e; detail=d"},
                               {"the largest negative values", int_min, int_min, 104, 2,
                                "host-event 8: time=104; correlation=2; category=k; subject=s; state=e; detail=d"},
                           });
    // Eight events took the numbers 1 to 8, so 9 is next. Each event counts as one allocation, and
    // as this provider was not initialized there is no ready event in the sum.
    EXPECT_EQ(provider.next_sequence, 9);
    EXPECT_EQ(provider.allocations, 8);
}

TEST(EventLog, TimesAndCorrelationsStopAtTheLargest32BitValue) {
    native_ui_host_provider provider(every_capability(), owner);
    // From 2147483646 a missing value still rises by one to 2147483647; after that the value is
    // repeated, since one more step would overflow. Times stop rising strictly there, and the
    // sequence number alone tells events 2, 3 and 4 apart.
    expect_clock(
        provider,
        {
            {"one below the limit", int_max - 1, int_max - 1, int_max - 1, int_max - 1,
             "host-event 1: time=2147483646; correlation=2147483646; category=k; subject=s; state=e; detail=d"},
            {"the last step up", 0, 0, int_max, int_max,
             "host-event 2: time=2147483647; correlation=2147483647; category=k; subject=s; state=e; detail=d"},
            {"held there", 0, 0, int_max, int_max,
             "host-event 3: time=2147483647; correlation=2147483647; category=k; subject=s; state=e; detail=d"},
            {"the limit given", int_max, int_max, int_max, int_max,
             "host-event 4: time=2147483647; correlation=2147483647; category=k; subject=s; state=e; detail=d"},
        });
}

TEST(EventLog, SequenceAndCountersStopAtTheLargest32BitValue) {
    native_ui_host_provider provider = ready_provider();
    // The counters are set directly to values near the limit, as counting up to them is out of
    // reach. The ready event stays at index 0 of the log, so the two events recorded below sit at
    // 1 and 2.
    provider.next_sequence = int_max;
    provider.allocations = int_max - 1;
    provider.failures = int_max;
    provider.record_event("k", "s", "e", "d", 0, 0, 0);
    provider.record_event("k", "s", "e", "d", 0, 0, 0);
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // line begins with this text. Both lines bear the same number: at the limit sequence numbers
    // are no longer unique.
    EXPECT_EQ(provider.host_event_log[1].rfind("host-event 2147483647: ", 0), 0u);
    EXPECT_EQ(provider.host_event_log[2].rfind("host-event 2147483647: ", 0), 0u);
    EXPECT_EQ(provider.next_sequence, int_max);
    // The first event raised the count from 2147483646 to the limit and the second left it there.
    EXPECT_EQ(provider.allocations, int_max);
    // A refusal still returns false when its counter is full.
    EXPECT_FALSE(provider.reject("x", "y"));
    EXPECT_EQ(provider.failures, int_max);

    // Nodes and displays add their columns to the same limit.
    provider.allocations = int_max - 3;
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 0, 0));
    // Beginning the batch logged an event and so added one allocation; the value is set again to
    // give the node a known start.
    provider.allocations = int_max - 3;
    ASSERT_TRUE(provider.accessibility_update("n", 1, "button", "OK", owner));
    // A new node adds 4, one more than the 3 left below the limit, so the sum has to be cut off
    // rather than wrapped. The display below does the same with 11 against 10.
    EXPECT_EQ(provider.allocations, int_max);
    provider.allocations = int_max - 10;
    ASSERT_TRUE(provider.display_publish({"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner));
    EXPECT_EQ(provider.allocations, int_max);

    // At the limit a commit still succeeds and logs its event, but the revision stays the same, so
    // it no longer shows that a commit took place.
    provider.topology_revision = int_max;
    ASSERT_TRUE(provider.display_topology_commit(owner, 0, 0));
    EXPECT_EQ(provider.topology_revision, int_max);
    EXPECT_NE(test::last_event(provider).find("detail=revision=2147483647; displays=1"), std::string::npos);
}

TEST(EventLog, LinesCarryTextsAsTheyStandAndTheLargestLatency) {
    native_ui_host_provider provider(every_capability(), owner);
    // Texts with braces would be altered if the line were built by filling placeholders one after
    // another in the growing result. The "; " inside the subject is not escaped either.
    provider.record_event("{0}", "a; b", "{1}{2}", "detail={3}", 5, 6, 2);
    // Empty texts keep their labels. The latency of 1 comes after a 2 and must not lower the
    // maximum.
    provider.record_event("", "", "", "", 7, 8, 1);
    EXPECT_EQ(provider.host_event_log,
              (std::vector<std::string>{
                  "host-event 1: time=5; correlation=6; category={0}; subject=a; b; state={1}{2}; detail=detail={3}",
                  "host-event 2: time=7; correlation=8; category=; subject=; state=; detail=",
              }));
    EXPECT_EQ(provider.max_latency, 2);
    // A negative latency is accepted with its event and leaves the maximum alone.
    provider.record_event("k", "s", "e", "d", 9, 9, -4);
    EXPECT_EQ(provider.max_latency, 2);
}

// Keeps the state word and the latency of every event the provider records.
class latency_recorder : public native_ui_host_provider {
public:
    using native_ui_host_provider::native_ui_host_provider;

    // Operations report events through this virtual method, so the override sees each of them
    // without a change to the operations. The call must be passed on to the base, or the log, the
    // last time and the counters would stand still.
    void record_event(std::string category, std::string subject, std::string state, std::string detail,
                      std::int32_t time, std::int32_t correlation, std::int32_t latency) override {
        latencies.push_back(state + "=" + std::to_string(latency));
        native_ui_host_provider::record_event(category, subject, state, detail, time, correlation, latency);
    }

    // Entries read like "preedit=3", in the order of recording; the test empties the list before
    // each step.
    std::vector<std::string> latencies;
};

// One row of the latency test. The call returns whether the operation was accepted, and the
// expected list has one entry for each event it records, so an empty list demands that it records
// none.
struct latency_step {
    const char* operation;
    std::function<bool(native_ui_host_provider&)> call;
    std::vector<std::string> recorded;  // state=latency of each event
};

// A composition in `window` with every number at zero.
bool begin_text_input(native_ui_host_provider& p, const std::string& window) {
    return p.text_input_begin(window, "ka", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "text", "none", false, false, owner, 0, 0);
}

TEST(EventLog, EachOperationsLatency) {
    using provider = native_ui_host_provider;
    // The order of the rows matters, because they share one provider: the action needs node "n"
    // from the update, the materialization needs the delayed clipboard_set before it, and the
    // topology commit needs the published display. The transfer of focus records two events, first
    // the cancelled composition in "w" and then the focus itself, so the next composition begins
    // in "v". Loss comes just before teardown, which a lost provider still accepts.
    const std::vector<latency_step> steps = {
        {"initialize", [](provider& p) { return p.initialize(true, false, owner, 0, 0); }, {"ready=0"}},
        {"window_event", [](provider& p) { return p.window_event("w", "resize", 0, 0, owner); }, {"resize=0"}},
        {"accessibility_batch_begin",
         [](provider& p) { return p.accessibility_batch_begin(owner, 0, 0); },
         {"batch-begin=0"}},
        {"accessibility_update", [](provider& p) { return p.accessibility_update("n", 1, "button", "OK", owner); }, {}},
        {"accessibility_batch_commit",
         [](provider& p) { return p.accessibility_batch_commit(owner, 0, 0); },
         {"batch-commit=1"}},
        {"accessibility_action",
         [](provider& p) { return p.accessibility_action("n", 1, "invoke", false, owner, 0, 0); },
         {"action=2"}},
        {"text_input_begin", [](provider& p) { return begin_text_input(p, "w"); }, {"preedit=3"}},
        {"surrounding_text_update",
         [](provider& p) { return p.surrounding_text_update("w", "x", 0, 0, 0, 0, owner, 0, 0); },
         {"surrounding-update=2"}},
        {"text_focus_transfer during a composition",
         [](provider& p) { return p.text_focus_transfer("w", "v", owner, 0, 0); },
         {"focus-cancel=1", "focus=1"}},
        {"text_input_begin again", [](provider& p) { return begin_text_input(p, "v"); }, {"preedit=3"}},
        {"text_input_cancel",
         [](provider& p) { return p.text_input_cancel("v", "escape", owner, 0, 0); },
         {"cancel=1"}},
        {"text_input_begin a third time", [](provider& p) { return begin_text_input(p, "v"); }, {"preedit=3"}},
        {"text_input_commit",
         [](provider& p) { return p.text_input_commit("v", "x", 0, 0, owner, 0, 0); },
         {"commit=2"}},
        {"virtual_keyboard_update",
         [](provider& p) { return p.virtual_keyboard_update(true, true, "shown", owner, 0, 0); },
         {"virtual-keyboard=1"}},
        {"clipboard_set",
         [](provider& p) { return p.clipboard_set("app", "image/rgba8", "", true, true, owner, 0, 0); },
         {"ownership=2"}},
        {"clipboard_materialize",
         [](provider& p) { return p.clipboard_materialize("app", "pixels", true, owner, 0, 0); },
         {"materialized=2"}},
        {"clipboard_read",
         [](provider& p) { return p.clipboard_read("image/rgba8", true, owner, 0, 0) == "pixels"; },
         {"read=1"}},
        {"display_publish",
         [](provider& p) {
             // Primary, so that the commit in the next row finds exactly one such display.
             return p.display_publish({"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner);
         },
         {}},
        {"display_topology_commit", [](provider& p) { return p.display_topology_commit(owner, 0, 0); }, {"changed=2"}},
        {"session_transition",
         [](provider& p) { return p.session_transition(true, "lid", owner, 0, 0); },
         {"suspended=1"}},
        {"provider_loss", [](provider& p) { return p.provider_loss("gone", owner, 0, 0); }, {"lost=1"}},
        {"teardown", [](provider& p) { return p.teardown(owner, 0, 0); }, {"torn-down=1"}},
    };
    latency_recorder recorder(every_capability(), owner);
    for (const latency_step& step : steps) {
        SCOPED_TRACE(step.operation);
        // Leaves just the events of this step, so the comparison below catches extra events and a
        // changed order as well as a wrong latency.
        recorder.latencies.clear();
        // A refusal prints its reason here, since later rows are likely to fail in its wake.
        EXPECT_TRUE(step.call(recorder)) << recorder.diagnostic;
        EXPECT_EQ(recorder.latencies, step.recorded);
    }

    // A second recorder is needed, as the first is torn down by now. With the second flag set,
    // initialize returns false and yet records an event, unlike the plain refusals in these tests.
    latency_recorder partial(every_capability(), owner);
    EXPECT_FALSE(partial.initialize(true, true, owner, 0, 0));
    EXPECT_EQ(partial.latencies, std::vector<std::string>{"partial-initialization-cleaned=0"});
}

TEST(EventLog, EventAtOutsideTheLogIsEmpty) {
    native_ui_host_provider provider = ready_provider();
    provider.record_event("k", "s", "e", "d", 0, 0, 0);
    // Indexes start at 0 and sequence numbers at 1, so event_at(0) gives host-event 1.
    EXPECT_EQ(provider.event_at(0), provider.host_event_log[0]);
    EXPECT_EQ(provider.event_at(1), provider.host_event_log[1]);
    // The log holds two events, which makes 2 the first index past its end. Outside the range the
    // answer is an empty string, also for the extreme values.
    for (const std::int32_t index : {-1, 2, int_min, int_max}) {
        EXPECT_EQ(provider.event_at(index), "") << index;
    }
}

TEST(NamedForms, RefusalTextAndEventLine) {
    EXPECT_EQ(host_rejection_text("clipboard-write", "permission-denied"),
              "host.ui_services clipboard-write rejected: permission-denied");
    // The two spaces are the ones on either side of the empty operation; nothing is trimmed.
    EXPECT_EQ(host_rejection_text("", ""), "host.ui_services  rejected: ");
    EXPECT_EQ(host_rejection_text("{1}", "{0}; x"), "host.ui_services {1} rejected: {0}; x");
    // The numbers come in the order sequence, time, correlation, and the texts in the order
    // category, subject, state, detail.
    EXPECT_EQ(host_event_line(12, 340, 56, "window", "main", "resize", "correlated"),
              "host-event 12: time=340; correlation=56; category=window; subject=main; state=resize; "
              "detail=correlated");
    // The placeholders name one another crosswise, so a second pass over inserted text would swap
    // them visibly. A time of -1 is printed as given: raising times is the work of record_event
    // and not of this form.
    EXPECT_EQ(host_event_line(int_min, -1, int_max, "{3}", "{2}", "{1}", "{0}"),
              "host-event -2147483648: time=-1; correlation=2147483647; category={3}; subject={2}; state={1}; "
              "detail={0}");
    EXPECT_EQ(host_event_line(0, 0, 0, "", "", "", ""),
              "host-event 0: time=0; correlation=0; category=; subject=; state=; detail=");
}

TEST(EventLog, RefusalTextsAreNotScannedAgain) {
    native_ui_host_provider provider(every_capability(), owner);
    // The same text as from host_rejection_text, now stored as the diagnostic by the provider's
    // own reject, which also counts the failure.
    EXPECT_FALSE(provider.reject("{1}", "{0}; x"));
    EXPECT_EQ(provider.diagnostic, "host.ui_services {1} rejected: {0}; x");
    EXPECT_EQ(provider.failures, 1);
}

TEST(ProviderDiagnostics, LineAfterEachKindOfEvent) {
    const std::string head = "native-ui-host-provider: schema=orvo.native-ui-host-provider.v1; version=1; provider=P; ";
    native_ui_host_provider provider(every_capability(), owner);
    ASSERT_TRUE(provider.initialize(true, false, owner, 100, 9));
    // The sequence shown is that of the last event and not the next one to be given out.
    EXPECT_EQ(provider.provider_diagnostics(),
              head +
                  "state=ready; owner-thread=7; sequence=1; timestamp=100; correlation=9; events=1; nodes=0; "
                  "displays=0; topology=0; session=active; composition=false; keyboard-requested=false; "
                  "keyboard-visible=false; clipboard-format=; failures=0; allocations=1; max-latency-us=0; "
                  "diagnostic=ok");

    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 0, 0));
    ASSERT_TRUE(provider.accessibility_update("n", 1, "button", "OK", owner));
    ASSERT_TRUE(provider.accessibility_batch_commit(owner, 0, 0));
    ASSERT_TRUE(
        provider.text_input_begin("w", "ka", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "text", "none", false, true, owner, 0, 0));
    // Three events follow the first, for the batch's begin, its commit and the composition; the
    // update logs none. Time rises from 100 to 103 and correlation from 9 to 12. Allocations are 1
    // + 1 + 4 + 1 + 1 = 8, with 4 for the new node. The keyboard is requested but not yet visible.
    EXPECT_EQ(provider.provider_diagnostics(),
              head +
                  "state=ready; owner-thread=7; sequence=4; timestamp=103; correlation=12; events=4; nodes=1; "
                  "displays=0; topology=0; session=active; composition=true; keyboard-requested=true; "
                  "keyboard-visible=false; clipboard-format=; failures=0; allocations=8; max-latency-us=3; "
                  "diagnostic=ok");

    ASSERT_TRUE(provider.virtual_keyboard_update(true, true, "shown", owner, 0, 0));
    ASSERT_TRUE(provider.clipboard_set("app", "application/orvo-value-v1", "{}", false, true, owner, 0, 0));
    ASSERT_TRUE(provider.display_publish({"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner));
    ASSERT_TRUE(provider.display_publish({"e", 10, 0, 10, 10, 10, 0, 10, 10, 1, false}, owner));
    ASSERT_TRUE(provider.display_topology_commit(owner, 0, 0));
    ASSERT_TRUE(provider.session_transition(true, "lid", owner, 0, 0));
    ASSERT_TRUE(provider.window_event("w", "focus", 0, 0, owner));
    // Refused on purpose, to put a failure and its text into the line below.
    EXPECT_FALSE(provider.session_transition(true, "lid", owner, 0, 0));
    // Five more events bring the count from 4 to 9 and two displays add 22 allocations: 8 + 5 + 22
    // = 35. The maximum latency stays 3, from the composition.
    EXPECT_EQ(provider.provider_diagnostics(),
              head +
                  "state=ready; owner-thread=7; sequence=9; timestamp=108; correlation=17; events=9; nodes=1; "
                  "displays=2; topology=1; session=suspended; composition=true; keyboard-requested=true; "
                  "keyboard-visible=true; clipboard-format=application/orvo-value-v1; failures=1; "
                  "allocations=35; max-latency-us=3; "
                  "diagnostic=host.ui_services session-transition rejected: duplicate-state=suspended");

    ASSERT_TRUE(provider.provider_loss("gone", owner, 0, 0));
    ASSERT_TRUE(provider.teardown(owner, 500, 0));
    // After loss and teardown the composition is over and the keyboard no longer visible, while
    // nodes, displays, the clipboard format and the keyboard request remain on record. The
    // diagnostic still shows the earlier refusal: successful calls do not set it back to ok. Time
    // jumps to the 500 passed in, and two events make 35 + 2 = 37 allocations.
    EXPECT_EQ(provider.provider_diagnostics(),
              head +
                  "state=torn-down; owner-thread=7; sequence=11; timestamp=500; correlation=19; events=11; "
                  "nodes=1; displays=2; topology=1; session=suspended; composition=false; "
                  "keyboard-requested=true; keyboard-visible=false; clipboard-format=application/orvo-value-v1; "
                  "failures=1; allocations=37; max-latency-us=3; "
                  "diagnostic=host.ui_services session-transition rejected: duplicate-state=suspended");
}

TEST(ProviderDiagnostics, NamesAndFormatsAppearAsTheyStand) {
    native_ui_host_capabilities capabilities = every_capability();
    capabilities.provider_name = "{0}; state=ready";
    native_ui_host_provider provider(capabilities, owner);
    // The name brings its own "; state=ready" into the line although the provider is still new;
    // the provider's real state follows as state=new. Whoever reads this line by its separators
    // has to reckon with that.
    EXPECT_EQ(provider.provider_diagnostics().rfind(
                  "native-ui-host-provider: schema=orvo.native-ui-host-provider.v1; version=1; "
                  "provider={0}; state=ready; state=new; owner-thread=7; ",
                  0),
              0u);
}

}  // namespace
}  // namespace orvo
