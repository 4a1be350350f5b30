// Text input: composition begin, surrounding text, commit, cancel, focus
// transfer and the virtual keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::expect_refused_only;
using test::int_min;
using test::last_event;
using test::owner;
using test::ready_provider;

// The ten integers of a composition, in argument order.
struct composition_numbers {
    std::int32_t selection_start = 0, selection_end = 2, replacement_start = 0, replacement_end = 2;
    std::int32_t caret_x = 10, caret_y = 20, caret_width = 1, caret_height = 16;
    std::int32_t candidate_a = 0, candidate_b = 0;
};

bool begin(native_ui_host_provider& provider, const std::string& window, const composition_numbers& n = {},
           std::int32_t time = 0) {
    return provider.text_input_begin(window, "ka", n.selection_start, n.selection_end, n.replacement_start,
                                     n.replacement_end, n.caret_x, n.caret_y, n.caret_width, n.caret_height,
                                     n.candidate_a, n.candidate_b, "text", "none", false, true, owner, time, 0);
}

native_ui_host_provider composing_on(const std::string& window) {
    native_ui_host_provider provider = ready_provider();
    EXPECT_TRUE(begin(provider, window));
    return provider;
}

TEST(TextInputBegin, StoresTheCompositionAndLogsItsNumbers) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.text_input_begin("w", "ka", 0, 2, 0, 2, 10, 20, 1, 16, 0, 0, "text", "none", false, true,
                                          owner, 30, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=30; correlation=2; category=text-input; subject=w; state=preedit; "
              "detail=selection=0,2; replacement=0,2; caret=10,20,1,16; candidate=0,0; purpose=text; hints=none; "
              "dead-key=false; virtual-keyboard=true");
    EXPECT_EQ(provider.max_latency, 3);

    ASSERT_TRUE(provider.text_input_begin("v", "{0}", 1, 2, 3, 4, -5, int_min, 6, 7, -8, 9, "email", "no-caps", true,
                                          false, owner, 31, 0));
    EXPECT_NE(last_event(provider).find("subject=v; state=preedit; detail=selection=1,2; replacement=3,4; "
                                        "caret=-5,-2147483648,6,7; candidate=-8,9; purpose=email; hints=no-caps; "
                                        "dead-key=true; virtual-keyboard=false"),
              std::string::npos);
    host_text_input_state expected;
    expected.focus_window = "v";
    expected.preedit = "{0}";
    expected.selection_start = 1;
    expected.selection_end = 2;
    expected.replacement_start = 3;
    expected.replacement_end = 4;
    expected.caret_x = -5;
    expected.caret_y = int_min;
    expected.caret_width = 6;
    expected.caret_height = 7;
    expected.candidate_a = -8;
    expected.candidate_b = 9;
    expected.purpose = "email";
    expected.hints = "no-caps";
    expected.composition_active = true;
    EXPECT_TRUE(provider.text_input_state == expected);
    EXPECT_EQ(provider.host_event_log.size(), 3u);  // the replaced composition ends without a line
}

TEST(TextInputBegin, RangesAndCaretSizeMustNotBeNegative) {
    const std::string invalid = "host.ui_services text-input-begin rejected: invalid-window-range-or-geometry";
    struct begin_case {
        const char* name;
        std::string window;
        std::function<void(composition_numbers&)> change;
        bool accepted;
    };
    const std::vector<begin_case> cases = {
        {"empty window", "", [](composition_numbers&) {}, false},
        {"selection start -1", "w", [](composition_numbers& n) { n.selection_start = -1; }, false},
        {"selection end -1", "w", [](composition_numbers& n) { n.selection_end = -1; }, false},
        {"replacement start -1", "w", [](composition_numbers& n) { n.replacement_start = -1; }, false},
        {"replacement end INT32_MIN", "w", [](composition_numbers& n) { n.replacement_end = int_min; }, false},
        {"caret width -1", "w", [](composition_numbers& n) { n.caret_width = -1; }, false},
        {"caret height -1", "w", [](composition_numbers& n) { n.caret_height = -1; }, false},
        {"caret x -1", "w", [](composition_numbers& n) { n.caret_x = -1; }, true},
        {"caret y and candidates negative", "w",
         [](composition_numbers& n) { n.caret_y = n.candidate_a = n.candidate_b = int_min; }, true},
        {"zero ranges and caret size", "w",
         [](composition_numbers& n) {
             n.selection_start = n.selection_end = n.replacement_start = n.replacement_end = 0;
             n.caret_width = n.caret_height = 0;
         },
         true},
    };
    for (const begin_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_ui_host_provider provider = ready_provider();
        const native_ui_host_provider before = provider;
        composition_numbers numbers;
        c.change(numbers);
        EXPECT_EQ(begin(provider, c.window, numbers), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(provider.text_input_state.composition_active);
        } else {
            expect_refused_only(before, provider, invalid);
        }
    }
}

TEST(SurroundingText, NeedsTheActiveCompositionsWindow) {
    const std::string refused = "host.ui_services surrounding-text rejected: inactive-stale-window-or-invalid-range";
    native_ui_host_provider idle = ready_provider();
    native_ui_host_provider before = idle;
    EXPECT_FALSE(idle.surrounding_text_update("", "x", 0, 0, 0, 0, owner, 0, 0));  // no composition, empty focus
    expect_refused_only(before, idle, refused);

    native_ui_host_provider provider = composing_on("w");
    const std::vector<std::function<bool(native_ui_host_provider&)>> bad = {
        [](native_ui_host_provider& p) { return p.surrounding_text_update("v", "x", 0, 0, 0, 0, owner, 0, 0); },
        [](native_ui_host_provider& p) { return p.surrounding_text_update("w", "x", -1, 0, 0, 0, owner, 0, 0); },
        [](native_ui_host_provider& p) { return p.surrounding_text_update("w", "x", 0, -1, 0, 0, owner, 0, 0); },
        [](native_ui_host_provider& p) { return p.surrounding_text_update("w", "x", 0, 0, -1, 0, owner, 0, 0); },
        [](native_ui_host_provider& p) { return p.surrounding_text_update("w", "x", 0, 0, 0, int_min, owner, 0, 0); },
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        before = provider;
        EXPECT_FALSE(bad[i](provider));
        expect_refused_only(before, provider, refused);
    }

    ASSERT_TRUE(provider.surrounding_text_update("w", "text; {1}", 1, 2, 3, 4, owner, 50, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=50; correlation=3; category=text-input; subject=w; state=surrounding-update; "
              "detail=selection=1,2; delete=3,4");
    EXPECT_EQ(provider.text_input_state.surrounding_text, "text; {1}");
    EXPECT_EQ(provider.text_input_state.selection_start, 1);
    EXPECT_EQ(provider.text_input_state.selection_end, 2);
    EXPECT_EQ(provider.text_input_state.replacement_end, 2);  // the delete pair is not kept

    // Zero is a valid selection and delete count.
    ASSERT_TRUE(provider.surrounding_text_update("w", "", 0, 0, 0, 0, owner, 51, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 4: time=51; correlation=4; category=text-input; subject=w; state=surrounding-update; "
              "detail=selection=0,0; delete=0,0");
    EXPECT_EQ(provider.text_input_state.selection_start, 0);
    EXPECT_EQ(provider.text_input_state.selection_end, 0);
}

TEST(TextInputCommit, EndsTheCompositionAndKeepsFocus) {
    const std::string refused = "host.ui_services text-input-commit rejected: inactive-stale-window-or-invalid-range";
    native_ui_host_provider provider = composing_on("w");
    for (const auto& [window, start, end] :
         std::vector<std::tuple<std::string, std::int32_t, std::int32_t>>{{"v", 0, 1}, {"w", -1, 1}, {"w", 0, -1}}) {
        SCOPED_TRACE(window + " " + std::to_string(start) + "," + std::to_string(end));
        const native_ui_host_provider before = provider;
        EXPECT_FALSE(provider.text_input_commit(window, "x", start, end, owner, 0, 0));
        expect_refused_only(before, provider, refused);
        EXPECT_TRUE(provider.text_input_state.composition_active);
    }

    ASSERT_TRUE(provider.text_input_commit("w", "かな", 0, 2, owner, 60, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=60; correlation=3; category=text-input; subject=w; state=commit; "
              "detail=text=かな; replacement=0,2");
    EXPECT_FALSE(provider.text_input_state.composition_active);
    EXPECT_EQ(provider.text_input_state.preedit, "");
    EXPECT_EQ(provider.text_input_state.focus_window, "w");

    const native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.text_input_commit("w", "x", 0, 0, owner, 0, 0));
    expect_refused_only(before, provider, refused);
}

TEST(TextInputCancel, EndsTheCompositionOfItsWindow) {
    const std::string refused = "host.ui_services text-input-cancel rejected: inactive-or-stale-window";
    native_ui_host_provider provider = composing_on("w");
    native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.text_input_cancel("v", "escape", owner, 0, 0));
    expect_refused_only(before, provider, refused);

    ASSERT_TRUE(provider.text_input_cancel("w", "escape", owner, 70, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=70; correlation=3; category=text-input; subject=w; state=cancel; detail=escape");
    EXPECT_FALSE(provider.text_input_state.composition_active);
    EXPECT_EQ(provider.text_input_state.preedit, "");

    before = provider;
    EXPECT_FALSE(provider.text_input_cancel("w", "escape", owner, 0, 0));
    expect_refused_only(before, provider, refused);
}

TEST(TextFocusTransfer, DuringACompositionCancelsItFirst) {
    native_ui_host_provider provider = composing_on("a");
    native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.text_focus_transfer("b", "c", owner, 0, 0));
    expect_refused_only(before, provider,
                        "host.ui_services text-focus-transfer rejected: invalid-source-or-destination");

    ASSERT_TRUE(provider.text_focus_transfer("a", "b", owner, 100, 0));
    ASSERT_EQ(provider.host_event_log.size(), 4u);
    EXPECT_EQ(provider.host_event_log[2],
              "host-event 3: time=100; correlation=3; category=text-input; subject=a; state=focus-cancel; "
              "detail=composition-cancelled-before-transfer");
    EXPECT_EQ(provider.host_event_log[3],
              "host-event 4: time=101; correlation=4; category=text-input; subject=b; state=focus; detail=from=a");
    EXPECT_FALSE(provider.text_input_state.composition_active);
    EXPECT_EQ(provider.text_input_state.preedit, "");
    EXPECT_EQ(provider.text_input_state.focus_window, "b");
}

TEST(TextFocusTransfer, WithoutACompositionTheSourceIsNotChecked) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.text_focus_transfer("", "b", owner, 0, 0));
    ASSERT_TRUE(provider.text_focus_transfer("nowhere", "c", owner, 0, 0));
    EXPECT_EQ(provider.host_event_log.size(), 3u);
    EXPECT_NE(provider.host_event_log[1].find("subject=b; state=focus; detail=from="), std::string::npos);
    EXPECT_EQ(provider.text_input_state.focus_window, "c");

    const native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.text_focus_transfer("c", "", owner, 0, 0));
    expect_refused_only(before, provider,
                        "host.ui_services text-focus-transfer rejected: invalid-source-or-destination");
}

TEST(VirtualKeyboard, NeedsOnlyItsOwnCapability) {
    native_ui_host_capabilities keyboard_only = test::every_capability();
    keyboard_only.text_input = false;
    native_ui_host_provider provider = ready_provider(keyboard_only);
    ASSERT_TRUE(provider.virtual_keyboard_update(true, false, "showing", owner, 5, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=5; correlation=2; category=text-input; subject=; state=virtual-keyboard; "
              "detail=requested=true; visible=false; state=showing");
    EXPECT_TRUE(provider.text_input_state.keyboard_requested);
    EXPECT_FALSE(provider.text_input_state.keyboard_visible);
    EXPECT_FALSE(begin(provider, "w"));
    EXPECT_EQ(provider.diagnostic, "host.ui_services text-input rejected: capability-unavailable-before-effect");

    native_ui_host_provider focused = composing_on("w");
    ASSERT_TRUE(focused.virtual_keyboard_update(false, true, "", owner, 0, 0));
    EXPECT_NE(
        last_event(focused).find("subject=w; state=virtual-keyboard; detail=requested=false; visible=true; state="),
        std::string::npos);
    EXPECT_FALSE(focused.text_input_state.keyboard_requested);
    EXPECT_TRUE(focused.text_input_state.keyboard_visible);
    EXPECT_TRUE(focused.text_input_state.composition_active);
}

}  // namespace
}  // namespace orvo
