// The cancellable sleep: its slices, the stop checks between them and the
// real sleep under interruptions.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pthread.h>

#include <csignal>
#endif

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "core/sleep.h"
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
    // The async policy forces a separate thread. The returned future waits for it when destroyed,
    // so a task declared before the future outlives the sleep even if an assertion leaves the test
    // early.
    return std::async(std::launch::async, [task, ms] {
        current_task = task;
        try {
            SleepMilliseconds(ms);
        } catch (const kesh_task_cancelled&) {
            // Only a cancellation becomes true; any other exception is kept in the future and
            // thrown again by get().
            return true;
        }
        return false;
    });
}

// Makes `task` the current task of this thread for the scope.
class current_task_scope {
public:
    explicit current_task_scope(task_control* task) { current_task = task; }
    // Resets to null rather than to the task set before, so these scopes must not be nested.
    // Declare the scope after its task, so that the pointer is cleared before the task is
    // destroyed.
    ~current_task_scope() { current_task = nullptr; }
    current_task_scope(const current_task_scope&) = delete;
    current_task_scope& operator=(const current_task_scope&) = delete;
};

// The callback only records the slices, so no time passes. The rest comes last (12 gives 5, 5, 2),
// a multiple of 5 ends without an empty slice, and zero or negative times never call it.
TEST(SleepInSlices, FiveMillisecondSlicesAndTheRest) {
    struct slicing {
        std::int64_t milliseconds;
        std::vector<std::int64_t> slices;
    };
    const slicing cases[] = {
        {-3, {}},
        {0, {}},
        {1, {1}},
        {5, {5}},
        {6, {5, 1}},
        {12, {5, 5, 2}},
        {15, {5, 5, 5}},
        {16, {5, 5, 5, 1}},
        {60, std::vector<std::int64_t>(12, 5)},
    };
    for (const slicing& c : cases) {
        std::vector<std::int64_t> slept;
        sleep_in_slices(c.milliseconds, [&slept](std::int64_t slice) { slept.push_back(slice); });
        EXPECT_EQ(slept, c.slices) << c.milliseconds << " ms";
    }
}

// The stop check comes before each slice, so a request made during slice n lets that slice finish
// and prevents slice n + 1. Sixty milliseconds are 12 slices; 11 tests the check before the last
// one.
TEST(SleepInSlices, StopRequestIsSeenBeforeTheNextSlice) {
    for (const std::size_t slices_before_request : {0U, 1U, 2U, 11U}) {
        task_control task;
        const current_task_scope scope(&task);
        std::vector<std::int64_t> slept;
        const auto sleep_slice = [&](std::int64_t slice) {
            slept.push_back(slice);
            if (slept.size() == slices_before_request) task.cancel_requested = 1;
        };
        // With no slice to run first, the callback never gets a chance to make the request, so it
        // is made before the call.
        if (slices_before_request == 0) task.cancel_requested = 1;
        EXPECT_THROW(sleep_in_slices(60, sleep_slice), kesh_task_cancelled);
        EXPECT_EQ(slept, std::vector<std::int64_t>(slices_before_request, 5));
        EXPECT_EQ(task.cancel_observed.load(), 1);
    }
}

// The sleep would last ten seconds, so a future that is ready within 60 ms can only have ended
// through the request.
TEST(SleepMilliseconds, StopRequestEndsTheSleepWithinASlice) {
    task_control task;
    std::future<bool> cancelled = sleep_on_task_thread(&task, 10000);
    // Gives the thread time to start sleeping, so that the request arrives in the middle of the
    // sleep.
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

// The limit of one second leaves room for starting the thread and is still far below the ten
// seconds asked for.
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
    // The cast lets the list have a single element type; a bare nullptr beside &idle would not
    // compile.
    for (task_control* task : {static_cast<task_control*>(nullptr), &idle}) {
        const auto start = steady_clock::now();
        EXPECT_FALSE(sleep_on_task_thread(task, 47).get());
        // Only a lower bound, because the system may wake a thread late. 47 ms is nine full slices
        // and one of 2 ms, so a lost remainder would show.
        EXPECT_GE(steady_clock::now() - start, milliseconds(47));
    }
    EXPECT_EQ(idle.cancel_observed.load(), 0);
}

#ifndef _WIN32
// An empty handler rather than SIG_IGN: an ignored signal would not interrupt a sleep, and the
// default action of SIGUSR1 would end the process.
void ignore_signal(int /*signal*/) {}

TEST(SleepMilliseconds, SignalsDuringASliceDoNotShortenTheSleep) {
    struct sigaction quiet {};
    quiet.sa_handler = ignore_signal;
    sigemptyset(&quiet.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &previous), 0);
    std::atomic<bool> done{false};
    steady_clock::duration slept{};
    std::thread sleeper([&] {
        const auto start = steady_clock::now();
        SleepMilliseconds(47);
        // Written before done is set and read only after join(), so it needs no atomic of its own.
        slept = steady_clock::now() - start;
        done = true;
    });
    // A signal about every millisecond interrupts every slice several times;
    // the signals stop after a while so that a sleep that never ends shows.
    const auto signals_until = steady_clock::now() + milliseconds(1500);
    while (!done && steady_clock::now() < signals_until) {
        // The thread is not joined yet, so its handle stays valid for the signal even if it has
        // just finished.
        pthread_kill(sleeper.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(milliseconds(1));
    }
    sleeper.join();
    // Restored only after the join, when no signal can still be on its way to the sleeper.
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_GE(slept, milliseconds(47));
    // Catches a sleep that starts its slice afresh after each interruption: with a signal every
    // millisecond, a 5 ms slice would not finish until the signals stop at about 1500 ms.
    EXPECT_LT(slept, milliseconds(1000));
}
#endif

}  // namespace
}  // namespace orvo
