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

// Fails the first allocation of `operation`, then the second, and so on,
// checking `check` after each failure, until the operation gets through;
// returns the number of failures. Capacity reserved by a failed attempt stays,
// so later attempts reach further into the operation.
long fail_each_allocation(const std::function<void()>& operation, const std::function<void()>& check) {
    long failures = 0;
    while (runs_out(failures, operation)) {
        ++failures;
        check();
        if (testing::Test::HasFailure()) break;
    }
    return failures;
}

// True when the next row has to grow the column; the tests fill their table
// up to there so that a new row needs memory in every column.
template <typename Column>
bool at_capacity(const Column& column) {
    return column.size() == column.capacity();
}

TEST(AllocationFailure, NodeReachesAllColumnsOrNone) {
    native_ui_host_provider provider = test::ready_provider();
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 0, 0));
    int n = 0;
    do {
        ASSERT_TRUE(provider.accessibility_update("node-" + std::to_string(n++), 1, "button", "OK", owner));
    } while (!at_capacity(provider.accessibility_node_table.ids));
    const native_ui_host_provider before = provider;

    const std::string long_text(64, 'x');  // beyond any short-string buffer
    const long failures = fail_each_allocation(
        [&] { provider.accessibility_update("new-" + long_text, 2, "role-" + long_text, "name-" + long_text, owner); },
        [&] { EXPECT_TRUE(provider == before) << "a failed node append left part of a row"; });
    EXPECT_GT(failures, 0);
    const accessibility_node_columns& table = provider.accessibility_node_table;
    EXPECT_EQ(table.ids.size(), before.accessibility_node_table.ids.size() + 1);
    EXPECT_EQ(table.generations.size(), table.ids.size());
    EXPECT_EQ(table.roles.size(), table.ids.size());
    EXPECT_EQ(table.names.size(), table.ids.size());
    EXPECT_EQ(provider.allocations, before.allocations + 4);
}

TEST(AllocationFailure, DisplayReachesAllColumnsOrNone) {
    native_ui_host_provider provider = test::ready_provider();
    int n = 0;
    do {
        ASSERT_TRUE(provider.display_publish({"d" + std::to_string(n++), 0, 0, 10, 10, 0, 0, 10, 10, 1, false}, owner));
    } while (!at_capacity(provider.display_topology_table.ids));
    const native_ui_host_provider before = provider;

    const long failures = fail_each_allocation(
        [&] {
            provider.display_publish({"display-" + std::string(64, 'x'), 0, 0, 10, 10, 0, 0, 10, 10, 1, true}, owner);
        },
        [&] { EXPECT_TRUE(provider == before) << "a failed display append left part of a row"; });
    EXPECT_GT(failures, 0);
    const display_topology_columns& rows = provider.display_topology_table;
    const std::size_t count = before.display_topology_table.ids.size() + 1;
    for (const std::size_t size : {rows.ids.size(), rows.x.size(), rows.y.size(), rows.width.size(), rows.height.size(),
                                   rows.work_x.size(), rows.work_y.size(), rows.work_width.size(),
                                   rows.work_height.size(), rows.scale.size(), rows.primary.size()}) {
        EXPECT_EQ(size, count);
    }
    EXPECT_EQ(provider.allocations, before.allocations + 11);
}

TEST(AllocationFailure, FailedActionReleasesItsGuard) {
    native_ui_host_provider provider = test::ready_provider();
    ASSERT_TRUE(provider.accessibility_batch_begin(owner, 0, 0));
    ASSERT_TRUE(provider.accessibility_update("n", 3, "button", "OK", owner));
    const std::size_t lines = provider.host_event_log.size();

    const long failures = fail_each_allocation(
        [&] { provider.accessibility_action("n", 3, "invoke-" + std::string(64, 'x'), false, owner, 0, 0); },
        [&] { EXPECT_FALSE(provider.action_in_progress); });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(provider.host_event_log.size(), lines + 1);
    EXPECT_FALSE(provider.action_in_progress);
}

}  // namespace
}  // namespace orvo
