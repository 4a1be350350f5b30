// The cancellable sleep.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/exceptions.h"
#include "orvo/runtime/task_control.h"

namespace orvo {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Runs SleepMilliseconds(ms) on a new thread whose current task is `task`;
// the future holds whether it was cancelled.
std::future<bool> sleep_on_task_thread(task_control* task, std::int64_t ms) {
    return std::async(std::launch::async, [task, ms] {
        current_task = task;
        try {
            SleepMilliseconds(ms);
        } catch (const kesh_task_cancelled&) {
            return true;
        }
        return false;
    });
}

TEST(SleepMilliseconds, StopRequestEndsTheSleepWithinASlice) {
    task_control task;
    std::future<bool> cancelled = sleep_on_task_thread(&task, 10000);
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(task.cancel_observed.load(), 0);
    const auto requested = steady_clock::now();
    task.cancel_requested = 1;
    // One 5 ms slice, plus what the scheduler of an emulated system adds.
    ASSERT_EQ(cancelled.wait_for(milliseconds(60)), std::future_status::ready);
    EXPECT_LT(steady_clock::now() - requested, milliseconds(60));
    EXPECT_TRUE(cancelled.get());
    EXPECT_EQ(task.cancel_observed.load(), 1);
}

TEST(SleepMilliseconds, StopRequestedBeforeTheSleepThrowsAtOnce) {
    task_control task;
    task.cancel_requested = 1;
    const auto start = steady_clock::now();
    EXPECT_TRUE(sleep_on_task_thread(&task, 10000).get());
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
    EXPECT_EQ(task.cancel_observed.load(), 1);
}

TEST(SleepMilliseconds, SleepsTheFullTimeWithoutATaskOrRequest) {
    task_control idle;
    for (task_control* task : {static_cast<task_control*>(nullptr), &idle}) {
        const auto start = steady_clock::now();
        EXPECT_FALSE(sleep_on_task_thread(task, 47).get());
        EXPECT_GE(steady_clock::now() - start, milliseconds(47));
    }
    EXPECT_EQ(idle.cancel_observed.load(), 0);
}

}  // namespace
}  // namespace orvo
