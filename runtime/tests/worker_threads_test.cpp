// Starting worker threads all or nothing: a start that fails part-way stops
// and joins the threads already running before the failure is passed on.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "worker_threads.h"

namespace orvo {
namespace {

TEST(StartThreads, FailurePartWayStopsAndJoinsTheStartedThreads) {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::atomic<int> ended{0};
    int starts = 0;
    int stops = 0;
    std::vector<std::thread> threads;

    auto start_one = [&] {
        if (++starts == 3) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread([&] {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [&] { return stop; });
            ++ended;
        });
    };
    auto stop_all = [&] {
        ++stops;
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        wake.notify_all();
    };

    EXPECT_THROW(detail::start_threads(threads, 4, start_one, stop_all), std::system_error);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ended.load(), 2);
    ASSERT_EQ(threads.size(), 2u);
    for (const std::thread& thread : threads) {
        EXPECT_FALSE(thread.joinable());
    }
}

}  // namespace
}  // namespace orvo
