// worker_pool: sizing from the reported hardware threads, concurrent workers,
// queue order, and the draining stop of the destructor.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "orvo/runtime/worker_pool.h"

namespace orvo {
namespace {

// A count that threads raise and others wait on. The wait gives up after a
// generous time, so a pool fault fails the test rather than hanging it.
class counter_signal {
public:
    // Notifies under the lock: a waiter that returns may destroy the signal at
    // once, so the raiser must be done with it by the time the lock is free.
    void raise() {
        std::lock_guard<std::mutex> guard(lock_);
        ++count_;
        changed_.notify_all();
    }

    bool wait_for_at_least(int wanted) {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(30), [&] { return count_ >= wanted; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int count_ = 0;
};

// Queues `count` tasks that each wait until all of them are running; returns
// how many saw the others arrive. Only `count` truly parallel workers get all
// of them through.
int run_side_by_side(worker_pool& pool, int count) {
    counter_signal arrived;
    std::atomic<int> met{0};
    counter_signal finished;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(pool.add_task([&] {
            arrived.raise();
            if (arrived.wait_for_at_least(count)) {
                ++met;
            }
            finished.raise();
        }));
    }
    EXPECT_TRUE(finished.wait_for_at_least(count));
    return met.load();
}

struct sizing_case {
    unsigned reported;
    int workers;
};

TEST(WorkerPool, WorkerCountFollowsReportedHardwareThreadsAndAllRunAtOnce) {
    const std::vector<sizing_case> cases = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {16, 4}};
    for (const sizing_case& c : cases) {
        SCOPED_TRACE(c.reported);
        worker_pool pool(c.reported);
        EXPECT_EQ(pool.worker_count(), static_cast<std::size_t>(c.workers));
        EXPECT_EQ(run_side_by_side(pool, c.workers), c.workers);
    }
}

TEST(WorkerPool, DefaultConstructorSizesFromTheStandardLibrary) {
    const unsigned reported = std::thread::hardware_concurrency();
    worker_pool pool;
    EXPECT_EQ(pool.worker_count(), static_cast<std::size_t>(std::clamp(reported, 2u, 4u)));
}

TEST(WorkerPool, TasksAreTakenInQueueOrder) {
    worker_pool pool(2);
    counter_signal holder_started;
    counter_signal release_holder;
    // Keep one of the two workers busy so the other takes every task below.
    ASSERT_TRUE(pool.add_task([&] {
        holder_started.raise();
        release_holder.wait_for_at_least(1);
    }));
    ASSERT_TRUE(holder_started.wait_for_at_least(1));

    std::mutex order_lock;
    std::vector<int> order;
    counter_signal done;
    constexpr int task_count = 20;
    for (int i = 0; i < task_count; ++i) {
        ASSERT_TRUE(pool.add_task([&, i] {
            {
                std::lock_guard<std::mutex> guard(order_lock);
                order.push_back(i);
            }
            done.raise();
        }));
    }
    EXPECT_TRUE(done.wait_for_at_least(task_count));
    release_holder.raise();

    std::lock_guard<std::mutex> guard(order_lock);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(task_count));
    for (int i = 0; i < task_count; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

TEST(WorkerPool, DestructorRunsEveryQueuedTaskAndRefusesNewOnes) {
    auto pool = std::make_unique<worker_pool>(2);
    worker_pool& running = *pool;
    counter_signal blockers_started;
    counter_signal destroying;
    std::atomic<int> queued_ran{0};
    std::atomic<int> follow_ups_accepted{0};
    std::atomic<int> follow_ups_ran{0};
    std::atomic<int> refusals{0};

    // Both workers hold until the destructor has begun, then keep queueing
    // follow-ups until the pool refuses one: that refusal is the stop flag
    // becoming visible, with the hundred tasks below still in the queue.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(running.add_task([&] {
            blockers_started.raise();
            destroying.wait_for_at_least(1);
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < give_up) {
                if (!running.add_task([&] { ++follow_ups_ran; })) {
                    ++refusals;
                    break;
                }
                ++follow_ups_accepted;
                std::this_thread::yield();
            }
        }));
    }
    ASSERT_TRUE(blockers_started.wait_for_at_least(2));
    constexpr int queued = 100;
    for (int i = 0; i < queued; ++i) {
        ASSERT_TRUE(running.add_task([&] { ++queued_ran; }));
    }

    destroying.raise();
    pool.reset();

    EXPECT_EQ(queued_ran.load(), queued);
    EXPECT_EQ(refusals.load(), 2);
    EXPECT_EQ(follow_ups_ran.load(), follow_ups_accepted.load());
}

TEST(WorkerPool, DestroyingAnIdlePoolReturnsPromptly) {
    // Some pools are destroyed before their workers first wait, others after;
    // a lost wake-up in either case would hang here.
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 50; ++round) {
        worker_pool pool(16);
        if (round % 2 == 1) {
            EXPECT_EQ(run_side_by_side(pool, 4), 4);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
}  // namespace orvo
