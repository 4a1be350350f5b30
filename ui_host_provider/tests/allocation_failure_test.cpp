// Memory running out at every allocation of an operation in turn: a row
// reaches all columns of its table or none, and a failed accessibility action
// releases its guard. The global operator new of this program fails on
// request.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace {
// Allocations left before the one that fails; negative while disarmed.
long allocations_before_failure = -1;
}  // namespace

void* operator new(std::size_t size) {
    if (allocations_before_failure == 0) {
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) {
        --allocations_before_failure;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace orvo {
namespace {

using test::owner;

// Runs `operation` with the allocation after `allowed` ones failing; true
// when it ran out of memory.
bool runs_out(long allowed, const std::function<void()>& operation) {
    allocations_before_failure = allowed;
    try {
        operation();
    } catch (const std::bad_alloc&) {
        allocations_before_failure = -1;
        return true;
    }
    allocations_before_failure = -1;
    return false;
}

// Runs `operation` on a copy of `start` with its first allocation failing,
// then its second, and so on until it gets through, checking each copy that
// ran out; returns the copy that got through and counts the failures. A copy
// holds its columns and its log without spare room, so every attempt needs
// memory at the same points and each of them fails once.
native_ui_host_provider fail_each_allocation(const native_ui_host_provider& start,
                                             const std::function<void(native_ui_host_provider&)>& operation,
                                             const std::function<void(const native_ui_host_provider&)>& check,
                                             long& failures) {
    failures = 0;
    for (;;) {
        native_ui_host_provider attempt = start;
        if (!runs_out(failures, [&] { operation(attempt); })) {
            return attempt;
        }
        ++failures;
        check(attempt);
        if (testing::Test::HasFailure()) {
            return attempt;
        }
    }
}

TEST(AllocationFailure, NodeReachesAllColumnsOrNone) {
    native_ui_host_provider before = test::ready_provider();
    ASSERT_TRUE(before.accessibility_batch_begin(owner, 0, 0));
    ASSERT_TRUE(before.accessibility_update("n", 1, "button", "OK", owner));

    const std::string long_text(64, 'x');  // beyond any short-string buffer
    long failures = 0;
    const native_ui_host_provider provider = fail_each_allocation(
        before,
        [&](native_ui_host_provider& p) {
            p.accessibility_update("new-" + long_text, 2, "role-" + long_text, "name-" + long_text, owner);
        },
        [&](const native_ui_host_provider& p) {
            EXPECT_TRUE(p == before) << "a failed node append left part of a row";
        },
        failures);
    EXPECT_GT(failures, 0);
    const accessibility_node_columns& table = provider.accessibility_node_table;
    EXPECT_EQ(table.ids.size(), 2u);
    EXPECT_EQ(table.generations.size(), table.ids.size());
    EXPECT_EQ(table.roles.size(), table.ids.size());
    EXPECT_EQ(table.names.size(), table.ids.size());
    EXPECT_EQ(provider.allocations, before.allocations + 4);
}

TEST(AllocationFailure, DisplayReachesAllColumnsOrNone) {
    native_ui_host_provider before = test::ready_provider();
    // 64 rows fill the packed primary flags to a whole word, so the next row
    // needs memory in that column as well.
    for (int n = 0; n < 64; ++n) {
        ASSERT_TRUE(before.display_publish({"d" + std::to_string(n), 0, 0, 10, 10, 0, 0, 10, 10, 1, false}, owner));
    }

    long failures = 0;
    const native_ui_host_provider provider = fail_each_allocation(
        before,
        [](native_ui_host_provider& p) {
            p.display_publish({"display-" + std::string(64, 'x'), 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner);
        },
        [&](const native_ui_host_provider& p) {
            EXPECT_TRUE(p == before) << "a failed display append left part of a row";
        },
        failures);
    EXPECT_GT(failures, 0);
    const display_topology_columns& rows = provider.display_topology_table;
    for (const std::size_t size : {rows.ids.size(), rows.x.size(), rows.y.size(), rows.width.size(), rows.height.size(),
                                   rows.work_x.size(), rows.work_y.size(), rows.work_width.size(),
                                   rows.work_height.size(), rows.scale.size(), rows.primary.size()}) {
        EXPECT_EQ(size, 65u);
    }
    EXPECT_EQ(provider.allocations, before.allocations + 11);
}

TEST(AllocationFailure, FailedActionReleasesItsGuard) {
    native_ui_host_provider before = test::ready_provider();
    ASSERT_TRUE(before.accessibility_batch_begin(owner, 0, 0));
    ASSERT_TRUE(before.accessibility_update("n", 3, "button", "OK", owner));

    long failures = 0;
    const native_ui_host_provider provider = fail_each_allocation(
        before,
        [](native_ui_host_provider& p) {
            p.accessibility_action("n", 3, "invoke-" + std::string(64, 'x'), false, owner, 0, 0);
        },
        [](const native_ui_host_provider& p) { EXPECT_FALSE(p.action_in_progress); }, failures);
    EXPECT_GT(failures, 0);
    EXPECT_EQ(provider.host_event_log.size(), before.host_event_log.size() + 1);
    EXPECT_FALSE(provider.action_in_progress);
}

}  // namespace
}  // namespace orvo
