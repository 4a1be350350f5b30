// The gates every service operation passes (state, then owner thread, then
// capability), capability names, and a derived host that overrides the
// operations the provider calls on itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::every_capability;
using test::expect_refused_only;
using test::owner;
using test::ready_provider;
using test::stranger;

// The gate's refusals below are built with host_rejection_text, whose form
// the event log's tests pin, since the capability word varies by row.

// One call of a service operation with arguments that a fresh ready provider
// accepts or refuses for a reason of the operation's own.
struct service_call {
    // Used in the failure trace alone; refusals carry the capability word instead.
    const char* name;
    std::string capability;  // of its gate
    // The thread is a parameter so that one row can be called both as owner and as stranger. The
    // result is true when the operation was accepted.
    std::function<bool(native_ui_host_provider&, std::int32_t)> call;
};

// One row for each operation behind the common gate. initialize, window_event and teardown are
// left out, because they refuse with reasons of their own such as "invalid-state-or-thread".
// clipboard_read returns text instead of a bool, so its row treats an empty text as a refusal. A
// new gated operation belongs in this table, as the gate tests below draw their coverage from it.
std::vector<service_call> service_calls() {
    using provider = native_ui_host_provider;
    return {
        {"accessibility_batch_begin", "accessibility",
         [](provider& p, std::int32_t t) { return p.accessibility_batch_begin(t, 1, 1); }},
        {"accessibility_update", "accessibility",
         [](provider& p, std::int32_t t) { return p.accessibility_update("n", 1, "button", "OK", t); }},
        {"accessibility_batch_commit", "accessibility",
         [](provider& p, std::int32_t t) { return p.accessibility_batch_commit(t, 1, 1); }},
        {"accessibility_action", "accessibility",
         [](provider& p, std::int32_t t) { return p.accessibility_action("n", 1, "invoke", false, t, 1, 1); }},
        {"text_input_begin", "text-input",
         [](provider& p, std::int32_t t) {
             return p.text_input_begin("w", "ka", 0, 0, 0, 0, 0, 0, 1, 16, 0, 0, "text", "none", false, false, t, 1, 1);
         }},
        {"surrounding_text_update", "text-input",
         [](provider& p, std::int32_t t) { return p.surrounding_text_update("w", "x", 0, 0, 0, 0, t, 1, 1); }},
        {"text_input_commit", "text-input",
         [](provider& p, std::int32_t t) { return p.text_input_commit("w", "x", 0, 0, t, 1, 1); }},
        {"text_input_cancel", "text-input",
         [](provider& p, std::int32_t t) { return p.text_input_cancel("w", "escape", t, 1, 1); }},
        {"text_focus_transfer", "text-input",
         [](provider& p, std::int32_t t) { return p.text_focus_transfer("a", "b", t, 1, 1); }},
        {"virtual_keyboard_update", "virtual-keyboard",
         [](provider& p, std::int32_t t) { return p.virtual_keyboard_update(true, true, "shown", t, 1, 1); }},
        {"clipboard_set", "clipboard",
         [](provider& p, std::int32_t t) {
             // The data is handed over at once: a delayed offer would bring the delayed-clipboard
             // flag into play besides the gate's own capability.
             return p.clipboard_set("app", "text/plain;charset=utf-8", "x", false, true, t, 1, 1);
         }},
        {"clipboard_materialize", "clipboard",
         [](provider& p, std::int32_t t) { return p.clipboard_materialize("app", "x", true, t, 1, 1); }},
        {"clipboard_read", "clipboard",
         [](provider& p, std::int32_t t) { return !p.clipboard_read("", true, t, 1, 1).empty(); }},
        {"display_publish", "display-topology",
         [](provider& p, std::int32_t t) {
             return p.display_publish({"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, t);
         }},
        {"display_topology_commit", "display-topology",
         [](provider& p, std::int32_t t) { return p.display_topology_commit(t, 1, 1); }},
        {"session_transition", "session-lifecycle",
         [](provider& p, std::int32_t t) { return p.session_transition(true, "lid", t, 1, 1); }},
    };
}

// The hyphenated words that has_capability understands. No row of service_calls() has
// delayed-clipboard as its gate, so with that one off no operation may be stopped at the gate.
const std::vector<std::string> capability_names = {
    "accessibility",     "text-input",       "clipboard",         "display-topology",
    "session-lifecycle", "virtual-keyboard", "delayed-clipboard",
};

// Sets every flag by comparison, so exactly the named one ends up false; a word not listed here
// would leave them all true. The flags are independent: without("clipboard") still has
// delayed_clipboard set.
native_ui_host_capabilities without(const std::string& capability) {
    native_ui_host_capabilities c = every_capability();
    c.accessibility = capability != "accessibility";
    c.text_input = capability != "text-input";
    c.clipboard = capability != "clipboard";
    c.display_topology = capability != "display-topology";
    c.session_lifecycle = capability != "session-lifecycle";
    c.virtual_keyboard = capability != "virtual-keyboard";
    c.delayed_clipboard = capability != "delayed-clipboard";
    return c;
}

TEST(ProviderGates, EveryServiceRefusedOnANewProviderWithItsCapabilityWord) {
    for (const service_call& s : service_calls()) {
        SCOPED_TRACE(s.name);
        // With the owner calling and every capability present, the state is all the gate can
        // object to.
        native_ui_host_provider provider(every_capability(), owner);
        const native_ui_host_provider before = provider;
        EXPECT_FALSE(s.call(provider, owner));
        expect_refused_only(before, provider, host_rejection_text(s.capability, "provider-state=new"));
    }
}

TEST(ProviderGates, StateThenThreadThenCapability) {
    for (const service_call& s : service_calls()) {
        SCOPED_TRACE(s.name);
        // Three things are wrong here at once: the provider is new, the caller is a stranger and
        // the capability is off. The reason has to name the state.
        native_ui_host_provider fresh(without(s.capability), owner);
        EXPECT_FALSE(s.call(fresh, stranger));
        EXPECT_EQ(fresh.diagnostic, host_rejection_text(s.capability, "provider-state=new"));

        // Now the state is right and two faults remain, so the thread must be named before the
        // capability. The numbers in the text are those of owner, 7, and stranger, 5.
        native_ui_host_provider ready = ready_provider(without(s.capability));
        const native_ui_host_provider before = ready;
        EXPECT_FALSE(s.call(ready, stranger));
        expect_refused_only(before, ready, host_rejection_text(s.capability, "wrong-thread expected=7 actual=5"));

        // The states a provider can be in after it has left new and is not ready. Each one is
        // repeated word for word in the reason.
        for (const auto& [state, reason] : std::vector<std::pair<std::string, std::string>>{
                 {"failed", "provider-state=failed"},
                 {"unavailable", "provider-state=unavailable"},
                 {"lost", "provider-state=lost"},
                 {"torn-down", "provider-state=torn-down"},
             }) {
            native_ui_host_provider settled = ready_provider();
            // Written directly into the field, which spares the way through failure, loss or
            // teardown and leaves everything else as in a ready provider.
            settled.state = state;
            EXPECT_FALSE(s.call(settled, owner));
            EXPECT_EQ(settled.diagnostic, host_rejection_text(s.capability, reason));
        }
    }
}

// Every capability is paired with every operation, 7 times 16 cases, to show that a switched-off
// capability stops the operations that belong to it and does not reach the others.
TEST(ProviderGates, EachCapabilityOffInTurn) {
    for (const std::string& missing : capability_names) {
        for (const service_call& s : service_calls()) {
            SCOPED_TRACE(missing + " off, " + s.name);
            // A new provider for each pair, since an accepted operation changes the state the next
            // one would find.
            native_ui_host_provider provider = ready_provider(without(missing));
            const native_ui_host_provider before = provider;
            const bool accepted = s.call(provider, owner);
            if (s.capability == missing) {
                EXPECT_FALSE(accepted);
                expect_refused_only(before, provider,
                                    host_rejection_text(missing, "capability-unavailable-before-effect"));
            } else {
                // Whether the call was accepted is left open here, because an operation may still
                // refuse for a reason of its own: display_topology_commit, for one, finds no
                // displays on this provider. What must not appear is the capability reason.
                EXPECT_EQ(provider.diagnostic.find("capability-unavailable"), std::string::npos) << provider.diagnostic;
            }
        }
    }
}

TEST(ProviderGates, WrongThreadNamesBothThreads) {
    // Thread numbers are compared and printed as plain signed values, so a negative owner works
    // like any other.
    native_ui_host_provider provider(every_capability(), -3);
    ASSERT_TRUE(provider.initialize(true, false, -3, 0, 0));
    EXPECT_TRUE(provider.require_capability(-3, "clipboard"));
    // The smallest 32-bit value must come out whole in the text, sign included.
    EXPECT_FALSE(provider.require_capability(test::int_min, "clipboard"));
    EXPECT_EQ(provider.diagnostic, "host.ui_services clipboard rejected: wrong-thread expected=-3 actual=-2147483648");
}

TEST(ProviderGates, CapabilityNamesAreExact) {
    for (const std::string& name : capability_names) {
        SCOPED_TRACE(name);
        native_ui_host_provider provider(without(name), owner);
        // Asked on a provider that was not initialized: the answer depends on the flags and not on
        // state or thread, which are for require_capability to check.
        EXPECT_FALSE(provider.has_capability(name));
        native_ui_host_provider full(every_capability(), owner);
        EXPECT_TRUE(full.has_capability(name));  // in any state
    }
    native_ui_host_provider full(every_capability(), owner);
    // Near misses: wrong case, a trailing space, underscores instead of hyphens, a shortened name
    // and an empty one. Matching is exact, with no trimming or folding.
    for (const char* name : {"", "Clipboard", "clipboard ", "text_input", "display", "delayed_clipboard"}) {
        EXPECT_FALSE(full.has_capability(name)) << name;
    }
    // An unknown capability is refused at the gate like a missing one.
    native_ui_host_provider ready = ready_provider();
    // State and thread are in order here, so the gate gets as far as the capability and refuses
    // with the same words as for one that is switched off.
    EXPECT_FALSE(ready.require_capability(owner, "telepathy"));
    EXPECT_EQ(ready.diagnostic, "host.ui_services telepathy rejected: capability-unavailable-before-effect");
}

// A host that overrides every operation the provider calls on itself.
class scripted_host : public native_ui_host_provider {
public:
    using native_ui_host_provider::native_ui_host_provider;

    // Notes the refusal and then lets the base do it, since the base sets the diagnostic and
    // counts the failure. The operations return this result, so it has to stay false.
    bool reject(std::string operation, std::string reason) override {
        rejections.push_back(operation + ": " + reason);
        return native_ui_host_provider::reject(operation, reason);
    }
    // The two switches override single answers in opposite directions, and any other question goes
    // to the base. This changes the answer alone; the flags in the provider's capabilities stay as
    // they were.
    bool has_capability(std::string capability) override {
        if (capability == "clipboard" && deny_clipboard) return false;
        if (capability == "delayed-clipboard" && grant_delayed) return true;
        return native_ui_host_provider::has_capability(capability);
    }
    // With open_gates set the base is not asked at all, so state, thread and capability go
    // unchecked and no refusal is recorded.
    bool require_capability(std::int32_t thread, std::string capability) override {
        return open_gates || native_ui_host_provider::require_capability(thread, capability);
    }
    // Keeps category and state, enough to tell events apart, and passes the whole event on so that
    // the log goes on as usual.
    void record_event(std::string category, std::string subject, std::string state, std::string detail,
                      std::int32_t time, std::int32_t correlation, std::int32_t latency) override {
        recorded.push_back(category + "/" + state);
        native_ui_host_provider::record_event(category, subject, state, detail, time, correlation, latency);
    }
    // Answers -1, the value for an unknown id, while the rows themselves stay in the table.
    std::int32_t find_accessibility_node(std::string id) override {
        return hide_rows ? -1 : native_ui_host_provider::find_accessibility_node(id);
    }
    bool is_supported_clipboard_format(std::string format) override {
        return accept_any_format || native_ui_host_provider::is_supported_clipboard_format(format);
    }
    std::int32_t find_display(std::string id) override {
        return hide_rows ? -1 : native_ui_host_provider::find_display(id);
    }

    std::vector<std::string> rejections;
    std::vector<std::string> recorded;
    // All switches start off, so a new scripted_host acts like its base and merely keeps notes;
    // each test turns on what it needs.
    bool deny_clipboard = false;
    bool grant_delayed = false;
    bool open_gates = false;
    bool hide_rows = false;
    bool accept_any_format = false;
};

TEST(ProviderOverrides, RefusalsAndEventsGoThroughTheDerivedHost) {
    scripted_host host(every_capability(), owner);
    // A stranger's attempt is refused without using up the initialization: the owner's call below
    // still succeeds.
    EXPECT_FALSE(host.initialize(true, false, stranger, 1, 1));
    // The provider is still new, so the gate stops this call before format or data are looked at.
    EXPECT_FALSE(host.clipboard_set("app", "image/rgba8", "", false, true, owner, 1, 1));
    EXPECT_FALSE(host.teardown(stranger, 1, 1));
    ASSERT_TRUE(host.initialize(true, false, owner, 1, 1));
    EXPECT_FALSE(host.window_event("", "resize", 2, 2, owner));
    EXPECT_TRUE(host.session_transition(true, "lid", owner, 3, 3));
    EXPECT_TRUE(host.teardown(owner, 4, 4));
    // A refusal at the gate bears the capability word, "clipboard", while the others bear the name
    // of the operation. Order and number have to match exactly, so a refusal made past the virtual
    // reject would show up as a gap.
    EXPECT_EQ(host.rejections, (std::vector<std::string>{
                                   "initialize: invalid-state-or-thread",
                                   "clipboard: provider-state=new",
                                   "teardown: wrong-thread",
                                   "window-event: invalid-state-thread-or-window",
                               }));
    // Three accepted operations gave three events; the four refusals left none.
    EXPECT_EQ(host.recorded, (std::vector<std::string>{"provider/ready", "session/suspended", "provider/torn-down"}));
}

TEST(ProviderOverrides, GateAndCapabilityAnswersOfTheDerivedHost) {
    scripted_host host(every_capability(), owner);
    host.open_gates = true;
    EXPECT_TRUE(host.session_transition(true, "lid", stranger, 1, 1));  // on a new provider
    // Closed again, as the checks below are about the ordinary gate.
    host.open_gates = false;

    // Initialization still works, so the session change let through above did not take the
    // provider out of its new state.
    ASSERT_TRUE(host.initialize(true, false, owner, 2, 2));
    host.deny_clipboard = true;
    // The capability flag itself is on. The refusal shows that the gate puts its question to the
    // virtual has_capability and takes the derived answer.
    EXPECT_FALSE(host.clipboard_set("app", "image/rgba8", "", false, true, owner, 3, 3));
    EXPECT_EQ(host.diagnostic, "host.ui_services clipboard rejected: capability-unavailable-before-effect");
    host.deny_clipboard = false;

    host.accept_any_format = true;
    // The question about the format also goes to the derived host, which accepts "text/plain" here
    // whatever the base would say.
    EXPECT_TRUE(host.clipboard_set("app", "text/plain", "x", false, true, owner, 4, 4));

    // The delayed-data flag is the provider's own, whatever has_capability says.
    native_ui_host_capabilities no_delay = every_capability();
    no_delay.delayed_clipboard = false;
    scripted_host eager(no_delay, owner);
    ASSERT_TRUE(eager.initialize(true, false, owner, 1, 1));
    eager.grant_delayed = true;
    // Makes sure that the override is in force; otherwise the refusal below would prove nothing
    // about which of the two answers counts.
    ASSERT_TRUE(eager.has_capability("delayed-clipboard"));
    // The gate for "clipboard" lets this pass and clipboard_set itself refuses, as the delayed
    // offer is checked against the flag in capabilities. The reason therefore names the operation
    // and gives its one text for several possible causes.
    EXPECT_FALSE(eager.clipboard_set("app", "image/rgba8", "", true, true, owner, 2, 2));
    EXPECT_EQ(eager.diagnostic,
              "host.ui_services clipboard-set rejected: permission-format-owner-or-delayed-capability");
}

TEST(ProviderOverrides, LookupsOfTheDerivedHost) {
    scripted_host host(every_capability(), owner);
    ASSERT_TRUE(host.initialize(true, false, owner, 1, 1));
    // From here on every lookup says "not found", for nodes and displays alike.
    host.hide_rows = true;
    ASSERT_TRUE(host.accessibility_batch_begin(owner, 2, 2));
    EXPECT_TRUE(host.accessibility_update("n", 1, "button", "OK", owner));
    // The same id once more: the update relies on the virtual lookup, and after -1 it adds a
    // second row instead of finding the first.
    EXPECT_TRUE(host.accessibility_update("n", 1, "button", "OK", owner));
    EXPECT_EQ(host.accessibility_node_table.ids.size(), 2u);
    // The node is in the table twice, yet the action trusts the lookup and refuses.
    EXPECT_FALSE(host.accessibility_action("n", 1, "invoke", false, owner, 3, 3));
    EXPECT_EQ(host.diagnostic, "host.ui_services accessibility-action rejected: stale-or-missing-node-identity");

    const host_display_info display{"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true};
    EXPECT_TRUE(host.display_publish(display, owner));
    // display_publish decides in the same way between overwriting and adding; without the override
    // this would overwrite the first row.
    EXPECT_TRUE(host.display_publish(display, owner));
    EXPECT_EQ(host.display_topology_table.ids.size(), 2u);
    // Ready event 1, two nodes at 4 each, the begin of the batch 1 and two displays at 11 each, 32
    // in all. The refused action adds nothing.
    EXPECT_EQ(host.allocations, 1 + 4 + 4 + 1 + 11 + 11);
}

}  // namespace
}  // namespace orvo
