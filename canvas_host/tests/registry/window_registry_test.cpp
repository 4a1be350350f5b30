// The registry before any window exists, the first input of a new record,
// event stamping and the choice of the current window.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "input/input_recording.h"
#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "registry/window_registry.h"

namespace orvo {
namespace {

// Runs `operation` and returns the host failure it throws.
runtime_error_info failure_of(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const kesh_runtime_exception& e) {
        // The full text is the category, a colon and a blank, then the message, so each caller can
        // check the bare message alone. The info is returned by value and outlives the exception
        // it came from.
        EXPECT_EQ(std::string(e.what()), "window.canvas: " + e.info().message);
        return e.info();
    }
    // Reached when the operation returns normally. The failure is not fatal, so the caller goes on
    // with an empty info and its own comparisons then fail too. An exception of another type is
    // not caught here and ends the test.
    ADD_FAILURE() << "no kesh_runtime_exception";
    return {};
}

TEST(RegistryWithoutWindows, NoCurrentWindowAndNothingOpen) {
    EXPECT_EQ(current_window(), nullptr);
    EXPECT_EQ(find_window(1), nullptr);
    // The desktop window is a real handle that belongs to no record, so this asks for a lookup
    // miss and not for the handling of a bad handle.
    EXPECT_EQ(find_window_by_handle(GetDesktopWindow()), nullptr);
    EXPECT_FALSE(IsWindowOpen());
}

TEST(RegistryWithoutWindows, EveryPrimitiveNeedingAWindowNamesItself) {
    const std::vector<std::pair<std::string, std::function<void()>>> primitives{
        {"BeginFrame", [] { BeginFrame(); }},
        {"EndFrame", [] { EndFrame(); }},
        {"DrawRectRgba", [] { DrawRectRgba(0, 0, 10, 10, 255, 0, 0); }},
        {"DrawRoundedRectRgba", [] { DrawRoundedRectRgba(0, 0, 10, 10, 3, 255, 0, 0); }},
        {"DrawTextStyled", [] { DrawTextStyled("x", 0, 0, 100, 255, 255, 255); }},
        {"MouseX", [] { MouseX(); }},
        {"MouseY", [] { MouseY(); }},
        {"any operation", [] { require_open_window("any operation"); }},
    };
    for (const auto& [name, operation] : primitives) {
        SCOPED_TRACE(name);
        const runtime_error_info info = failure_of(operation);
        // The name closes the message, as in "window/canvas runtime window is not open for
        // MouseX"; the last entry shows that require_open_window passes on whatever text it is
        // given.
        EXPECT_EQ(info.message, "window/canvas runtime window is not open for " + name);
        EXPECT_EQ(info.category, "window.canvas");
        EXPECT_EQ(info.module, "kesh_window_input_canvas");
        EXPECT_EQ(info.code, 0);
        EXPECT_EQ(info.detail, "");
    }
}

TEST(RegistryWithoutWindows, InputQueriesStayNeutral) {
    EXPECT_FALSE(KeyPressed("R"));
    EXPECT_FALSE(MouseDown("LEFT"));
}

TEST(RegistryWithoutWindows, CloseAllWindowsOnlyClearsTheIds) {
    auto& registry = window_registry();
    // Neither id has a record behind it, so the call has nothing to close and only the ids can
    // change. next_id has to survive, and both ids end at 0 for the tests that follow.
    registry.current_id = 3;
    registry.active_id = 4;
    const std::int32_t next_id = registry.next_id;
    CloseAllWindows();
    EXPECT_EQ(registry.current_id, 0);
    EXPECT_EQ(registry.active_id, 0);
    EXPECT_EQ(registry.next_id, next_id);
    EXPECT_TRUE(registry.windows.empty());
}

// What the first input of a new record leaves: nothing counted, no modifier
// held, nothing typed or composed before it.
TEST(WindowRecord, FirstInputOfANewRecordStartsFromNothing) {
    const auto record = make_window_record();
    key_event(*record, 'A', 1, true);
    EXPECT_EQ(record->modifier_snapshot, 0U);
    first_press_counts one_press{};
    // The whole table is compared, so a count under another key would fail as well as a wrong one
    // for 'A'.
    one_press['A'] = 1;
    EXPECT_EQ(record->first_presses, one_press);

    // 0xDE00 is a low surrogate, the second half of a UTF-16 pair. Alone it adds no text and no
    // change: the counter below stands at 1, for the 'a'.
    text_input_utf16(*record, 0xDE00);  // no high surrogate waits for it
    text_input_utf16(*record, 'a');
    EXPECT_EQ(record->text_input, "a");
    EXPECT_EQ(record->text_change_counter, 1U);

    composition_start(*record);
    EXPECT_EQ(record->composition_change_counter, 1U);
}

TEST(StampEvent, HandsOutTheSequenceAndKeepsTheKindForZero) {
    auto& registry = window_registry();
    const auto record = make_window_record();
    // The sequence belongs to the registry and runs on across records, so the test starts from the
    // value it finds. The counter holds the next number to give out: two stamps take first and
    // first + 1 and leave first + 2.
    const std::uint64_t first = registry.event_sequence;

    stamp_event(*record, key_down);
    EXPECT_EQ(record->last_sequence, first);
    EXPECT_EQ(record->event_sequence_copy, first);
    EXPECT_EQ(record->key_sequence_copy, first);
    EXPECT_EQ(record->last_kind, static_cast<std::uint64_t>(key_down));

    stamp_event(*record, 0);
    EXPECT_EQ(record->last_sequence, first + 1);
    EXPECT_EQ(record->last_kind, static_cast<std::uint64_t>(key_down));
    EXPECT_EQ(registry.event_sequence, first + 2);
}

// Records without native handles stand in for windows here; they are taken
// out of the registry again so no later test sees them.
class CurrentWindowChoice : public ::testing::Test {
protected:
    window_record& add(std::int32_t id, bool open) {
        auto record = make_window_record();
        record->id = id;
        record->open = open ? 1 : 0;
        // Taken before the move below empties the pointer. Moving the pointer leaves the record
        // where it is, so the reference holds until the registry drops the record, at the latest
        // in TearDown.
        window_record& stored = *record;
        window_registry().windows[id] = std::move(record);
        return stored;
    }
    void TearDown() override {
        auto& registry = window_registry();
        registry.windows.clear();
        registry.current_id = 0;
        registry.active_id = 0;
    }
};

TEST_F(CurrentWindowChoice, OpenActiveWindowComesFirst) {
    add(1, true);
    window_record& active = add(2, true);
    // Both windows are open and the two ids disagree, so the result shows which id is asked first.
    window_registry().current_id = 1;
    window_registry().active_id = 2;
    EXPECT_EQ(current_window(), &active);
    EXPECT_EQ(window_registry().active_id, 2);
}

TEST_F(CurrentWindowChoice, OpenCurrentWindowBecomesActive) {
    window_record& current = add(1, true);
    add(2, false);
    window_registry().current_id = 1;
    window_registry().active_id = 2;
    EXPECT_EQ(current_window(), &current);
    // The lookup also writes: with window 2 closed it falls back to window 1 and stores 1 as the
    // active id.
    EXPECT_EQ(window_registry().active_id, 1);
}

TEST_F(CurrentWindowChoice, ClosedCurrentWindowGivesNone) {
    add(1, false);
    window_registry().current_id = 1;
    // No record has id 7, so the active choice fails first and the closed current window second. A
    // lookup that finds nothing leaves active_id as it was.
    window_registry().active_id = 7;
    EXPECT_EQ(current_window(), nullptr);
    EXPECT_EQ(window_registry().active_id, 7);
}

}  // namespace
}  // namespace orvo
