// Displays (geometry checks, publication, topology commits) and the session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orvo/ui_host_provider/host_display_info.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::expect_refused_only;
using test::int_max;
using test::int_min;
using test::last_event;
using test::owner;
using test::ready_provider;

// Follows a display from validation to the announced topology: validate_display judges one
// host_display_info, display_publish stores it by id once it passes, and display_topology_commit
// logs the stored set when exactly one entry is primary. The session test covers the switch
// between active and suspended in the same style. Provider tests start from ready_provider(),
// whose log already holds event 1, so their own first event is number 2. Before an expected
// refusal the provider is copied, and expect_refused_only gets that copy, the provider and the
// full refusal text. The baseline built here passes validation unchanged.
host_display_info display(std::string id, bool primary) {
    return {std::move(id), 0, 0, 1920, 1080, 0, 0, 1920, 1040, 100, primary};
}

TEST(ValidateDisplay, GeometryRulesInOrder) {
    const std::string invalid = "invalid-display-geometry";
    const std::string outside = "work-area-outside-display";
    struct display_case {
        const char* name;
        std::function<void(host_display_info&)> change;
        std::string expected;
    };
    // Each change is applied to a fresh baseline, so a row sets just the fields it needs and the
    // rows may stand in any order.
    const std::vector<display_case> cases = {
        {"valid", [](host_display_info&) {}, "ok"},
        {"work area equal to the display", [](host_display_info& d) { d.work_height = 1080; }, "ok"},
        {"negative corner",
         [](host_display_info& d) {
             // The display and its work area move together, so their relation stays as in the
             // baseline. A corner at the smallest 32-bit value is accepted, since position has no
             // lower limit of its own.
             d.x = d.work_x = -1920;
             d.y = d.work_y = int_min;
         },
         "ok"},
        {"empty id", [](host_display_info& d) { d.id.clear(); }, invalid},
        {"zero width", [](host_display_info& d) { d.width = 0; }, invalid},
        {"one pixel at scale 1",
         [](host_display_info& d) { d.width = d.height = d.work_width = d.work_height = d.scale = 1; }, "ok"},
        {"zero height", [](host_display_info& d) { d.height = 0; }, invalid},
        {"negative height", [](host_display_info& d) { d.height = -1; }, invalid},
        {"zero work width", [](host_display_info& d) { d.work_width = 0; }, invalid},
        {"zero work height", [](host_display_info& d) { d.work_height = 0; }, invalid},
        {"zero scale", [](host_display_info& d) { d.scale = 0; }, invalid},
        {"negative scale", [](host_display_info& d) { d.scale = int_min; }, invalid},
        {"geometry before the work area",
         [](host_display_info& d) {
             // Two faults at once: the zero scale alone gives the geometry reason and the shifted
             // work area alone gives the other one. Getting the geometry reason here fixes the
             // order of the checks.
             d.scale = 0;
             d.work_x = -1;
         },
         invalid},
        {"work area one pixel left", [](host_display_info& d) { d.work_x = -1; }, outside},
        {"work area one pixel up", [](host_display_info& d) { d.work_y = -1; }, outside},
        {"work area one pixel too wide", [](host_display_info& d) { d.work_width = 1921; }, outside},
        {"work area one pixel too tall", [](host_display_info& d) { d.work_height = 1081; }, outside},
        {"work area moved one pixel right", [](host_display_info& d) { d.work_x = 1; }, outside},
        {"display ending beyond the 32-bit range",
         [](host_display_info& d) {
             // The display ends at 2147483547 + 200 = 2147483747, which no 32-bit value can hold,
             // while the work area ends at 2147483647. The ends have to be compared in a wider
             // type for this row to pass.
             d.x = d.work_x = int_max - 100;
             d.width = 200;
             d.work_width = 100;
         },
         "ok"},
        {"its work area ending beyond the display",
         [](host_display_info& d) {
             // One pixel over: the work area ends at 2147483748 and the display at 2147483747.
             d.x = d.work_x = int_max - 100;
             d.width = 200;
             d.work_width = 201;
         },
         outside},
        {"work area whose end would wrap negative",
         [](host_display_info& d) {
             // The work area ends at 2147483647 + 2147483647 = 4294967294. Wrapped to 32 bits that
             // would be -2, which lies below the display's end at 2147483647 and would slip
             // through the check.
             d.x = 0;
             d.width = int_max;
             d.work_x = int_max;
             d.work_width = int_max;
         },
         outside},
        {"both ends at the largest sum",
         [](host_display_info& d) {
             // Both lower edges are 4294967294, the largest sum two such values can give, and
             // equal edges count as inside.
             d.y = d.work_y = int_max;
             d.height = d.work_height = int_max;
         },
         "ok"},
    };
    for (const display_case& c : cases) {
        SCOPED_TRACE(c.name);
        host_display_info d = display("d", true);
        c.change(d);
        EXPECT_EQ(validate_display(d), c.expected);
    }
}

TEST(DisplayPublish, RefusesWithTheCheckAsReasonAndLogsNothing) {
    native_ui_host_provider provider = ready_provider();
    host_display_info bad = display("d", true);
    bad.work_x = -1;
    // The copy has to be taken before the refused call; it is taken anew further down because the
    // first refusal has already changed the provider.
    native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.display_publish(bad, owner));
    expect_refused_only(before, provider, "host.ui_services display-publish rejected: work-area-outside-display");
    bad = display("d", true);
    bad.scale = 0;
    before = provider;
    EXPECT_FALSE(provider.display_publish(bad, owner));
    expect_refused_only(before, provider, "host.ui_services display-publish rejected: invalid-display-geometry");

    ASSERT_TRUE(provider.display_publish(display("a", true), owner));
    // The one event is the one from becoming ready: publishing logs nothing. It costs 11
    // allocations, one for each column of the topology table, and leaves the revision to the
    // commit.
    EXPECT_EQ(provider.host_event_log.size(), 1u);
    EXPECT_EQ(provider.allocations, 1 + 11);
    EXPECT_EQ(provider.topology_revision, 0);
}

TEST(DisplayPublish, AKnownIdIsOverwrittenInPlace) {
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.display_publish(display("a", true), owner));
    ASSERT_TRUE(provider.display_publish(display("b", false), owner));
    // Every field after the id differs from the first publication of "a", including the primary
    // flag. That leaves the table without a primary display, which publishing accepts; the count
    // is checked at the commit.
    const host_display_info moved{"a", -1280, 40, 1280, 1024, -1280, 40, 1280, 984, 125, false};
    ASSERT_TRUE(provider.display_publish(moved, owner));
    // Row 0 holds the new values of "a" and row 1 still holds "b", so an overwrite neither moves a
    // row nor touches its neighbour.
    const display_topology_columns expected{
        {"a", "b"}, {-1280, 0},   {40, 0},     {1280, 1920}, {1024, 1080},   {-1280, 0},
        {40, 0},    {1280, 1920}, {984, 1040}, {125, 100},   {false, false},
    };
    EXPECT_TRUE(provider.display_topology_table == expected);
    // Three publications but two rows: overwriting adds no allocation.
    EXPECT_EQ(provider.allocations, 1 + 11 + 11);
    // Indexes follow the order of first publication, and -1 means that the id is not in the table,
    // also for an empty id.
    EXPECT_EQ(provider.find_display("a"), 0);
    EXPECT_EQ(provider.find_display("b"), 1);
    EXPECT_EQ(provider.find_display("c"), -1);
    EXPECT_EQ(provider.find_display(""), -1);
}

TEST(DisplayTopologyCommit, ExactlyOnePrimaryDisplay) {
    native_ui_host_provider provider = ready_provider();
    native_ui_host_provider before = provider;
    EXPECT_FALSE(provider.display_topology_commit(owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services display-topology rejected: no-displays");

    ASSERT_TRUE(provider.display_publish(display("a", false), owner));
    before = provider;
    // A table with rows but no primary display is refused with the count found, so the reason
    // differs from that of an empty table.
    EXPECT_FALSE(provider.display_topology_commit(owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services display-topology rejected: primary-count=0");

    ASSERT_TRUE(provider.display_publish(display("b", true), owner));
    ASSERT_TRUE(provider.display_topology_commit(owner, 80, 0));
    // The refusals above took no sequence number, so this is event 2. Correlation 0 was passed and
    // became 2, one above the last.
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=80; correlation=2; category=display; subject=topology; state=changed; "
              "detail=revision=1; displays=2");
    EXPECT_EQ(provider.max_latency, 2);

    // Nothing needs to change between commits; a republished id is no new display.
    ASSERT_TRUE(provider.display_publish(display("b", true), owner));
    ASSERT_TRUE(provider.display_topology_commit(owner, 81, 0));
    EXPECT_NE(last_event(provider).find("detail=revision=2; displays=2"), std::string::npos);

    // "b" is still primary, as publishing "a" does not take the flag from another row; hence the
    // count of 2. The refused commit leaves the revision at 2.
    ASSERT_TRUE(provider.display_publish(display("a", true), owner));
    before = provider;
    EXPECT_FALSE(provider.display_topology_commit(owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services display-topology rejected: primary-count=2");
    EXPECT_EQ(provider.topology_revision, 2);
}

TEST(SessionTransition, BetweenActiveAndSuspended) {
    native_ui_host_provider provider = ready_provider();
    native_ui_host_provider before = provider;
    // The first argument is true to suspend and false to resume. A ready provider starts out
    // active, so resuming at once asks for the state it already has and is refused.
    EXPECT_FALSE(provider.session_transition(false, "resume", owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services session-transition rejected: duplicate-state=active");

    ASSERT_TRUE(provider.session_transition(true, "lid-closed", owner, 90, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=90; correlation=2; category=session; subject=application; state=suspended; "
              "detail=lid-closed");
    EXPECT_EQ(provider.session_state, "suspended");

    before = provider;
    EXPECT_FALSE(provider.session_transition(true, "again", owner, 0, 0));
    expect_refused_only(before, provider, "host.ui_services session-transition rejected: duplicate-state=suspended");

    // The reason is free text that becomes the event's detail; an empty one is accepted and leaves
    // the label with nothing after it.
    ASSERT_TRUE(provider.session_transition(false, "", owner, 91, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=91; correlation=3; category=session; subject=application; state=active; detail=");
    EXPECT_EQ(provider.session_state, "active");
    EXPECT_EQ(provider.max_latency, 1);
}

}  // namespace
}  // namespace orvo
