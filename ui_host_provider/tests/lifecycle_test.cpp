// The provider's life: construction, initialize's outcomes, window events,
// the loss of the platform provider and teardown from every state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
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

// Callers hold and compare states under the state's own type name.
static_assert(std::is_same_v<decltype(native_ui_host_provider::state), provider_state>);
static_assert(std::is_same_v<provider_state, std::string>);

TEST(ProviderLifecycle, FreshProviderReadsTheRecordAndStartsNew) {
    native_ui_host_capabilities capabilities = every_capability();
    capabilities.text_input = false;
    capabilities.delayed_clipboard = false;
    const native_ui_host_provider provider(capabilities, owner);
    EXPECT_EQ(provider.provider_schema, "orvo.native-ui-host-provider.v1");
    EXPECT_EQ(provider.provider_version, 1);
    EXPECT_EQ(provider.provider_name, "P");
    EXPECT_EQ(provider.capability_schema, "orvo.native-ui-host-capabilities.v1");
    EXPECT_EQ(provider.contract_version, 1);
    EXPECT_EQ(provider.state, "new");
    EXPECT_EQ(provider.owner_thread, owner);
    EXPECT_EQ(provider.diagnostic, "ok");
    EXPECT_EQ(provider.next_sequence, 1);
    EXPECT_TRUE(provider.accessibility && provider.clipboard && provider.display_topology &&
                provider.session_lifecycle && provider.virtual_keyboard);
    EXPECT_FALSE(provider.text_input || provider.delayed_clipboard);
    EXPECT_EQ(provider.text_input_state.purpose, "text");
    EXPECT_EQ(provider.text_input_state.hints, "none");
    EXPECT_EQ(provider.session_state, "active");
    EXPECT_TRUE(provider.host_event_log.empty());
}

TEST(ProviderLifecycle, FreshDiagnosticsLine) {
    native_ui_host_provider provider(every_capability(), owner);
    EXPECT_EQ(provider.provider_diagnostics(),
              "native-ui-host-provider: schema=orvo.native-ui-host-provider.v1; version=1; provider=P; state=new; "
              "owner-thread=7; sequence=0; timestamp=0; correlation=0; events=0; nodes=0; displays=0; topology=0; "
              "session=active; composition=false; keyboard-requested=false; keyboard-visible=false; "
              "clipboard-format=; failures=0; allocations=0; max-latency-us=0; diagnostic=ok");
}

struct initialize_case {
    const char* name;
    std::function<void(native_ui_host_capabilities&)> contract;
    bool available;
    bool publication_fails;
    std::int32_t thread;
    bool accepted;
    std::string state;
    std::string diagnostic;
    std::vector<std::string> log;
};

TEST(ProviderLifecycle, InitializeOutcomesAndASecondCall) {
    const auto keep = [](native_ui_host_capabilities&) {};
    const std::string ready_line =
        "host-event 1: time=100; correlation=9; category=provider; subject=P; state=ready; detail=owner-thread-bound";
    const std::string partial_line =
        "host-event 1: time=100; correlation=9; category=provider; subject=P; state=partial-initialization-cleaned; "
        "detail=capabilities-created-services-not-published";
    const std::string contract = "host.ui_services initialize rejected: incompatible-capability-contract";
    const std::string wrong = "host.ui_services initialize rejected: invalid-state-or-thread";
    const std::vector<initialize_case> cases = {
        {"ready", keep, true, false, owner, true, "ready", "ok", {ready_line}},
        {"ready without any capability",
         [](native_ui_host_capabilities& c) {
             c.accessibility = c.text_input = c.clipboard = c.display_topology = false;
             c.session_lifecycle = c.virtual_keyboard = c.delayed_clipboard = false;
         },
         true,
         false,
         owner,
         true,
         "ready",
         "ok",
         {ready_line}},
        {"foreign thread", keep, true, false, stranger, false, "new", wrong, {}},
        {"foreign thread before the contract",
         [](native_ui_host_capabilities& c) { c.contract_version = 2; },
         true,
         false,
         stranger,
         false,
         "new",
         wrong,
         {}},
        {"schema without its version suffix",
         [](native_ui_host_capabilities& c) { c.capability_schema = "orvo.native-ui-host-capabilities"; },
         true,
         false,
         owner,
         false,
         "unavailable",
         contract,
         {}},
        {"contract version 2",
         [](native_ui_host_capabilities& c) { c.contract_version = 2; },
         true,
         false,
         owner,
         false,
         "unavailable",
         contract,
         {}},
        {"contract version 0",
         [](native_ui_host_capabilities& c) { c.contract_version = 0; },
         true,
         false,
         owner,
         false,
         "unavailable",
         contract,
         {}},
        {"empty provider name",
         [](native_ui_host_capabilities& c) { c.provider_name.clear(); },
         true,
         false,
         owner,
         false,
         "unavailable",
         contract,
         {}},
        {"contract before availability",
         [](native_ui_host_capabilities& c) { c.provider_name.clear(); },
         false,
         true,
         owner,
         false,
         "unavailable",
         contract,
         {}},
        {"provider unavailable",
         keep,
         false,
         false,
         owner,
         false,
         "unavailable",
         "host.ui_services initialize rejected: provider-unavailable",
         {}},
        {"availability before publication",
         keep,
         false,
         true,
         owner,
         false,
         "unavailable",
         "host.ui_services initialize rejected: provider-unavailable",
         {}},
        {"publication fails",
         keep,
         true,
         true,
         owner,
         false,
         "failed",
         "host.ui_services initialize rejected: partial-initialization",
         {partial_line}},
    };
    for (const initialize_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_ui_host_capabilities capabilities = every_capability();
        c.contract(capabilities);
        native_ui_host_provider provider(capabilities, owner);
        EXPECT_EQ(provider.initialize(c.available, c.publication_fails, c.thread, 100, 9), c.accepted);
        EXPECT_EQ(provider.state, c.state);
        EXPECT_EQ(provider.diagnostic, c.diagnostic);
        EXPECT_EQ(provider.failures, c.accepted ? 0 : 1);
        EXPECT_EQ(provider.host_event_log, c.log);

        // initialize works once, whatever became of the first call (unless
        // the first came from a foreign thread and left the provider new).
        if (c.thread == owner) {
            const native_ui_host_provider before = provider;
            EXPECT_FALSE(provider.initialize(true, false, owner, 200, 10));
            expect_refused_only(before, provider, wrong);
        }
    }
}

TEST(ProviderLifecycle, SuccessfulInitializeResetsTheDiagnosticButNotTheFailures) {
    native_ui_host_provider provider(every_capability(), owner);
    EXPECT_FALSE(provider.window_event("w", "resize", 1, 1, owner));
    EXPECT_EQ(provider.diagnostic, "host.ui_services window-event rejected: invalid-state-thread-or-window");
    ASSERT_TRUE(provider.initialize(true, false, owner, 0, 0));
    EXPECT_EQ(provider.diagnostic, "ok");
    EXPECT_EQ(provider.failures, 1);

    // Later refusals stay until the end: nothing else returns it to "ok".
    EXPECT_FALSE(provider.accessibility_batch_commit(owner, 2, 2));
    EXPECT_TRUE(provider.window_event("w", "resize", 3, 3, owner));
    EXPECT_EQ(provider.diagnostic, "host.ui_services accessibility-batch rejected: no-active-batch");
}

TEST(ProviderLifecycle, WindowEvents) {
    native_ui_host_provider provider = ready_provider();
    EXPECT_TRUE(provider.window_event("main", "resize", 40, 3, owner));
    EXPECT_EQ(test::last_event(provider),
              "host-event 2: time=40; correlation=3; category=window; subject=main; state=resize; "
              "detail=correlated-window-runtime-event");

    const std::string refused = "host.ui_services window-event rejected: invalid-state-thread-or-window";
    const native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.window_event("", "resize", 41, 4, owner));
    expect_refused_only(before, provider, refused);
    const native_ui_host_provider before_stranger = provider;
    EXPECT_FALSE(provider.window_event("main", "resize", 41, 4, stranger));
    expect_refused_only(before_stranger, provider, refused);

    // No capability is needed.
    native_ui_host_capabilities none = every_capability();
    none.accessibility = none.text_input = none.clipboard = none.display_topology = false;
    none.session_lifecycle = none.virtual_keyboard = none.delayed_clipboard = false;
    native_ui_host_provider bare = ready_provider(none);
    EXPECT_TRUE(bare.window_event("main", "focus", 2, 2, owner));
}

TEST(ProviderLifecycle, ProviderLossDropsWhatLivedInThePlatform) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.text_input_begin("w", "ka", 0, 2, 0, 2, 10, 20, 1, 16, 0, 0, "text", "none", false, true,
                                          owner, 2, 2));
    ASSERT_TRUE(provider.surrounding_text_update("w", "around", 1, 1, 0, 0, owner, 3, 3));
    ASSERT_TRUE(provider.virtual_keyboard_update(true, true, "shown", owner, 4, 4));
    ASSERT_TRUE(provider.clipboard_set("app", "image/rgba8", "pixels", true, true, owner, 5, 5));
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 6, 6));
    ASSERT_TRUE(provider.accessibility_update("n", 1, "button", "OK", owner));
    ASSERT_TRUE(provider.display_publish({"d", 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner));
    ASSERT_TRUE(provider.session_transition(true, "lid", owner, 7, 7));

    native_ui_host_provider expected = provider;
    ASSERT_TRUE(provider.provider_loss("device-removed", owner, 8, 8));
    EXPECT_EQ(test::last_event(provider),
              "host-event 8: time=8; correlation=8; category=provider; subject=P; state=lost; detail=device-removed");
    expected.state = "lost";
    expected.text_input_state.composition_active = false;
    expected.text_input_state.keyboard_visible = false;
    expected.clipboard_state.clipboard_owner.clear();
    expected.clipboard_state.clipboard_payload.clear();
    expected.clipboard_state.clipboard_delayed = false;
    expected.host_event_log = provider.host_event_log;
    expected.next_sequence = 9;
    expected.last_time = expected.last_correlation = 8;
    expected.allocations += 1;
    EXPECT_TRUE(expected == provider) << "loss changed more than the platform's part";
    EXPECT_FALSE(provider.clipboard_state.clipboard_delayed);
    EXPECT_EQ(provider.text_input_state.preedit, "ka");
    EXPECT_TRUE(provider.text_input_state.keyboard_requested);
    EXPECT_EQ(provider.batch_open, 1);
    EXPECT_NE(provider.provider_diagnostics().find("clipboard-format=image/rgba8; "), std::string::npos);

    // Lost is final but for teardown: services, events and another loss refuse.
    EXPECT_EQ(provider.clipboard_read("image/rgba8", true, owner, 9, 9), "");
    EXPECT_EQ(provider.diagnostic, "host.ui_services clipboard rejected: provider-state=lost");
    const native_ui_host_provider lost = provider;
    EXPECT_FALSE(provider.provider_loss("again", owner, 9, 9));
    expect_refused_only(lost, provider, "host.ui_services provider-loss rejected: invalid-state-or-thread");
}

TEST(ProviderLifecycle, ProviderLossRefusals) {
    native_ui_host_provider fresh(every_capability(), owner);
    native_ui_host_provider before = fresh;
    EXPECT_FALSE(fresh.provider_loss("gone", owner, 1, 1));
    expect_refused_only(before, fresh, "host.ui_services provider-loss rejected: invalid-state-or-thread");

    native_ui_host_provider ready = ready_provider();
    before = ready;
    EXPECT_FALSE(ready.provider_loss("gone", stranger, 1, 1));
    expect_refused_only(before, ready, "host.ui_services provider-loss rejected: invalid-state-or-thread");
}

struct teardown_case {
    const char* name;
    std::function<native_ui_host_provider()> make;
    bool accepted;
    std::string diagnostic;  // after a refusal
    std::string line;        // logged by an accepted teardown, if any
};

TEST(ProviderLifecycle, TeardownFromEveryState) {
    const auto in_state = [](bool available, bool publication_fails) {
        return [=] {
            native_ui_host_provider provider(every_capability(), owner);
            provider.initialize(available, publication_fails, owner, 0, 0);
            return provider;
        };
    };
    const auto lost = [] {
        native_ui_host_provider provider = ready_provider();
        provider.provider_loss("gone", owner, 0, 0);
        return provider;
    };
    const auto torn_down = [] {
        native_ui_host_provider provider = ready_provider();
        provider.teardown(owner, 0, 0);
        return provider;
    };
    const std::vector<teardown_case> cases = {
        {"new", [] { return native_ui_host_provider(every_capability(), owner); }, false,
         "host.ui_services teardown rejected: invalid-state=new", ""},
        {"ready", in_state(true, false), true, "",
         "host-event 2: time=50; correlation=50; category=provider; subject=P; state=torn-down; "
         "detail=queues-quiesced-identities-invalidated"},
        {"failed", in_state(true, true), true, "",
         "host-event 2: time=50; correlation=50; category=provider; subject=P; state=torn-down; "
         "detail=queues-quiesced-identities-invalidated"},
        {"unavailable", in_state(false, false), true, "",
         "host-event 1: time=50; correlation=50; category=provider; subject=P; state=torn-down; "
         "detail=queues-quiesced-identities-invalidated"},
        {"lost", lost, true, "",
         "host-event 3: time=50; correlation=50; category=provider; subject=P; state=torn-down; "
         "detail=queues-quiesced-identities-invalidated"},
        {"torn-down, silently", torn_down, true, "", ""},
    };
    for (const teardown_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_ui_host_provider provider = c.make();
        const native_ui_host_provider before = provider;

        // The thread comes first, a torn-down provider included.
        EXPECT_FALSE(provider.teardown(stranger, 50, 50));
        expect_refused_only(before, provider, "host.ui_services teardown rejected: wrong-thread");

        const native_ui_host_provider after_stranger = provider;
        EXPECT_EQ(provider.teardown(owner, 50, 50), c.accepted);
        if (!c.accepted) {
            expect_refused_only(after_stranger, provider, c.diagnostic);
            continue;
        }
        EXPECT_EQ(provider.state, "torn-down");
        EXPECT_EQ(provider.failures, after_stranger.failures);
        if (!c.line.empty()) {
            ASSERT_EQ(provider.host_event_log.size(), after_stranger.host_event_log.size() + 1);
            EXPECT_EQ(test::last_event(provider), c.line);
        } else {
            EXPECT_TRUE(provider == after_stranger);
        }
    }
}

TEST(ProviderLifecycle, TeardownEndsBatchAndCompositionAndKeepsTheModel) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 1, 1));
    ASSERT_TRUE(provider.accessibility_update("n", 1, "button", "OK", owner));
    ASSERT_TRUE(
        provider.text_input_begin("w", "ka", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "text", "none", false, true, owner, 2, 2));
    ASSERT_TRUE(provider.clipboard_set("app", "text/plain;charset=utf-8", "hi", false, true, owner, 3, 3));
    ASSERT_TRUE(provider.session_transition(true, "lid", owner, 4, 4));
    provider.action_in_progress = true;  // as if torn down from inside an action's callback

    ASSERT_TRUE(provider.teardown(owner, 5, 5));
    EXPECT_FALSE(provider.action_in_progress);
    EXPECT_FALSE(provider.text_input_state.composition_active);
    EXPECT_EQ(provider.batch_open, 0);
    EXPECT_EQ(provider.text_input_state.preedit, "ka");
    EXPECT_EQ(provider.accessibility_node_table.ids, std::vector<std::string>{"n"});
    EXPECT_EQ(provider.clipboard_state.clipboard_payload, "hi");
    EXPECT_EQ(provider.session_state, "suspended");
    EXPECT_EQ(provider.host_event_log.size(), 6u);

    EXPECT_FALSE(provider.accessibility_batch_begin(owner, 6, 6));
    EXPECT_EQ(provider.diagnostic, "host.ui_services accessibility rejected: provider-state=torn-down");
}

}  // namespace
}  // namespace orvo
