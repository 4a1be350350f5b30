// Accessibility: node batches, updates with their generations, and actions
// with the re-entrancy guard.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::expect_refused_only;
using test::last_event;
using test::owner;
using test::ready_provider;

// A ready provider with node "n" of generation 3 and the batch still open.
native_ui_host_provider provider_with_node() {
    native_ui_host_provider provider = ready_provider();
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(provider.accessibility_batch_begin(owner, 0, 0));
    EXPECT_TRUE(provider.accessibility_update("n", 3, "button", "OK", owner));
    return provider;
}

// Event numbers start at 2 because bringing the provider to ready already logged event 1. The
// commit is event 3, not 4, since the update between them logs nothing, and the refused nested
// begin takes no number either.
TEST(AccessibilityBatch, BeginAndCommitWithTheWholeTableCount) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 10, 4));
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=10; correlation=4; category=accessibility; subject=tree; state=batch-begin; "
              "detail=updates-hidden-until-commit");
    EXPECT_EQ(provider.batch_open, 1);

    // Copied right before the refused call, so the comparison covers that call alone. The copy is
    // taken anew before each later refusal in this test.
    native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.accessibility_batch_begin(owner, 11, 5));
    expect_refused_only(before, provider, "host.ui_services accessibility-batch rejected: nested-batch");

    ASSERT_TRUE(provider.accessibility_update("a", 1, "button", "OK", owner));
    ASSERT_TRUE(provider.accessibility_batch_commit(owner, 12, 6));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=12; correlation=6; category=accessibility; subject=tree; state=batch-commit; "
              "detail=nodes=1");
    EXPECT_EQ(provider.batch_open, 0);
    EXPECT_EQ(provider.max_latency, 1);

    before = provider;
    EXPECT_FALSE(provider.accessibility_batch_commit(owner, 13, 7));
    expect_refused_only(before, provider, "host.ui_services accessibility-batch rejected: no-active-batch");

    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 14, 8));
    ASSERT_TRUE(provider.accessibility_update("b", 1, "label", "Name", owner));
    ASSERT_TRUE(provider.accessibility_batch_commit(owner, 15, 9));
    // The second batch added one node, but the count is 2: a commit reports the whole table, not
    // what its own batch changed.
    EXPECT_NE(last_event(provider).find("state=batch-commit; detail=nodes=2"), std::string::npos);
}

TEST(AccessibilityUpdate, Refusals) {
    const std::string invalid = "host.ui_services accessibility-update rejected: invalid-batch-node-role-or-name";
    // A case holds its complete call, so it can spoil any argument, and the full diagnostic
    // expected from it.
    struct update_case {
        const char* name;
        std::function<bool(native_ui_host_provider&)> call;
        std::string diagnostic;
    };
    const std::vector<update_case> cases = {
        {"empty id", [](native_ui_host_provider& p) { return p.accessibility_update("", 1, "button", "OK", owner); },
         invalid},
        {"generation 0",
         [](native_ui_host_provider& p) { return p.accessibility_update("m", 0, "button", "OK", owner); }, invalid},
        {"negative generation",
         [](native_ui_host_provider& p) { return p.accessibility_update("m", test::int_min, "button", "OK", owner); },
         invalid},
        {"empty role", [](native_ui_host_provider& p) { return p.accessibility_update("m", 1, "", "OK", owner); },
         invalid},
        {"empty name", [](native_ui_host_provider& p) { return p.accessibility_update("m", 1, "button", "", owner); },
         invalid},
        {"invalid before stale",
         [](native_ui_host_provider& p) { return p.accessibility_update("n", 2, "", "OK", owner); }, invalid},
        {"older generation",
         [](native_ui_host_provider& p) { return p.accessibility_update("n", 2, "button", "OK", owner); },
         "host.ui_services accessibility-update rejected: stale-generation"},
    };
    // Every case gets a fresh provider, so a refusal cannot influence the next one. The "invalid
    // before stale" case is wrong twice, with an empty role and generation 2 against the stored 3;
    // expecting the invalid diagnostic fixes the order of the two checks.
    for (const update_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_ui_host_provider provider = provider_with_node();
        const native_ui_host_provider before = provider;
        EXPECT_FALSE(c.call(provider));
        expect_refused_only(before, provider, c.diagnostic);
    }

    // The arguments are valid here and only the batch is closed, which yields the same diagnostic
    // as a bad argument.
    native_ui_host_provider closed = provider_with_node();
    ASSERT_TRUE(closed.accessibility_batch_commit(owner, 0, 0));
    const native_ui_host_provider before = closed;
    EXPECT_FALSE(closed.accessibility_update("m", 1, "button", "OK", owner));
    expect_refused_only(before, closed, invalid);
}

TEST(AccessibilityUpdate, NewNodesAppendAndKnownOnesChangeInPlace) {
    native_ui_host_provider provider = provider_with_node();
    // One for the initialize event, one for the batch-begin event and four for the node, one per
    // column of its row.
    EXPECT_EQ(provider.allocations, 1 + 1 + 4);
    const std::size_t lines = provider.host_event_log.size();
    ASSERT_TRUE(provider.accessibility_update("m", 1, "label", "Mines", owner));
    EXPECT_EQ(provider.find_accessibility_node("n"), 0);
    EXPECT_EQ(provider.find_accessibility_node("m"), 1);
    EXPECT_EQ(provider.find_accessibility_node("N"), -1);
    EXPECT_EQ(provider.find_accessibility_node(""), -1);

    ASSERT_TRUE(provider.accessibility_update("n", 3, "checkbox", "Flag", owner));  // the same generation
    ASSERT_TRUE(provider.accessibility_update("m", 9, "label", "{0}; nodes", owner));
    // "n" was updated at its own generation 3, so equal generations are accepted and only older
    // ones are stale. "m" jumps from 1 to 9, so generations may skip. Both keep their rows, and
    // the braces in the name are stored as plain text.
    const accessibility_node_columns expected{{"n", "m"}, {3, 9}, {"checkbox", "label"}, {"Flag", "{0}; nodes"}};
    EXPECT_TRUE(provider.accessibility_node_table == expected);
    // Only the new node "m" adds to the count: 6 + 4 = 10. The two updates in place add nothing.
    EXPECT_EQ(provider.allocations, 1 + 1 + 4 + 4);
    EXPECT_EQ(provider.host_event_log.size(), lines);  // updates log nothing

    // Visible at once, before the commit.
    EXPECT_TRUE(provider.accessibility_action("m", 9, "invoke", false, owner, 0, 0));
}

TEST(AccessibilityAction, NodeIdentityAndTheReentrantFlag) {
    native_ui_host_provider provider = provider_with_node();
    const std::string stale = "host.ui_services accessibility-action rejected: stale-or-missing-node-identity";
    // The generation must match exactly: against the stored 3, both the newer 4 and the older 2
    // are refused, with the same diagnostic as an unknown id.
    for (const auto& [id, generation] :
         std::vector<std::pair<std::string, std::int32_t>>{{"n", 4}, {"n", 2}, {"missing", 3}, {"", 3}}) {
        SCOPED_TRACE(id + " " + std::to_string(generation));
        const native_ui_host_provider before = provider;
        EXPECT_FALSE(provider.accessibility_action(id, generation, "invoke", false, owner, 0, 0));
        expect_refused_only(before, provider, stale);
    }

    const native_ui_host_provider before = provider;
    // Node and generation are right and no action is running, so the caller's own reentrant flag
    // is the sole cause of the refusal.
    EXPECT_FALSE(provider.accessibility_action("n", 3, "invoke", true, owner, 0, 0));
    expect_refused_only(before, provider,
                        "host.ui_services accessibility-action rejected: callback-reentrancy-blocked");

    // A correlation of 0 takes the next one after the last, here 3, while the given time of 70 is
    // used as it is.
    ASSERT_TRUE(provider.accessibility_action("n", 3, "invoke", false, owner, 70, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=70; correlation=3; category=accessibility; subject=n; state=action; detail=invoke");
    EXPECT_FALSE(provider.action_in_progress);
    EXPECT_EQ(provider.max_latency, 2);
}

TEST(AccessibilityAction, GuardSetRefusesFirstAndStaysSet) {
    native_ui_host_provider provider = provider_with_node();
    provider.action_in_progress = true;
    const native_ui_host_provider before = provider;
    // The node is missing and the reentrant flag is set as well, yet the guard's diagnostic is
    // expected: the guard is tested before both.
    EXPECT_FALSE(provider.accessibility_action("missing", 1, "invoke", true, owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services accessibility-action rejected: reentrant-or-unavailable");
    // A refused call must not clear a guard it did not take, or the action holding it would lose
    // its protection.
    EXPECT_TRUE(provider.action_in_progress);
}

// Calls back into an action from inside the event of one, or fails there.
class callback_host : public native_ui_host_provider {
public:
    using native_ui_host_provider::native_ui_host_provider;

    // Runs while the provider is inside accessibility_action, which is what lets the tests look at
    // the guard from within. Events with other states go straight to the base class, so setting up
    // the host is not disturbed.
    void record_event(std::string category, std::string subject, std::string state, std::string detail,
                      std::int32_t time, std::int32_t correlation, std::int32_t latency) override {
        if (state == "action") {
            if (throw_in_action) {
                // Cleared before throwing, so that the next action on the same host can succeed.
                throw_in_action = false;
                throw std::runtime_error("callback failed");
            }
            if (call_back) {
                // Cleared first, so a nested action that was wrongly accepted would not call back
                // again without end.
                call_back = false;
                // Uses generation 3, the one callback_host_with_node gives its node, so that a
                // stale identity cannot be what refuses the nested call.
                inner_accepted = accessibility_action(subject, 3, "nested", false, owner_thread, 0, 0);
                inner_diagnostic = diagnostic;
                // Read while the outer action is still running; once it returns, the guard is
                // released and could no longer be observed.
                guard_inside = action_in_progress;
            }
        }
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this override. The outer action is logged after the nested attempt.
        native_ui_host_provider::record_event(category, subject, state, detail, time, correlation, latency);
    }

    bool throw_in_action = false;
    bool call_back = false;
    // Starts true, and guard_inside starts false, the opposite of what the test expects, so the
    // test fails if the callback never runs.
    bool inner_accepted = true;
    bool guard_inside = false;
    std::string inner_diagnostic;
};

// Builds the derived type itself: copying it into a plain native_ui_host_provider would slice off
// the override and the flags.
callback_host callback_host_with_node() {
    callback_host host(test::every_capability(), owner);
    EXPECT_TRUE(host.initialize(true, false, owner, 0, 0));
    EXPECT_TRUE(host.accessibility_batch_begin(owner, 0, 0));
    EXPECT_TRUE(host.accessibility_update("n", 3, "button", "OK", owner));
    return host;
}

TEST(AccessibilityAction, ActionFromInsideAnActionIsRefused) {
    callback_host host = callback_host_with_node();
    host.call_back = true;
    EXPECT_TRUE(host.accessibility_action("n", 3, "invoke", false, owner, 0, 0));
    EXPECT_FALSE(host.inner_accepted);
    EXPECT_EQ(host.inner_diagnostic, "host.ui_services accessibility-action rejected: reentrant-or-unavailable");
    EXPECT_TRUE(host.guard_inside);
    EXPECT_FALSE(host.action_in_progress);
    // The one failure is the nested call; the outer action succeeded and adds none.
    EXPECT_EQ(host.failures, 1);
}

TEST(AccessibilityAction, GuardReleasedWhenTheActionFails) {
    callback_host host = callback_host_with_node();
    host.throw_in_action = true;
    // The exception leaves through accessibility_action, so the guard has to be released during
    // unwinding. The second action shows that the host is still usable.
    EXPECT_THROW(host.accessibility_action("n", 3, "invoke", false, owner, 0, 0), std::runtime_error);
    EXPECT_FALSE(host.action_in_progress);
    EXPECT_TRUE(host.accessibility_action("n", 3, "invoke", false, owner, 0, 0));
}

}  // namespace
}  // namespace orvo
