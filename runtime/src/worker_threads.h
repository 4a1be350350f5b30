// Starting a set of threads all or nothing, and joining them in start order.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace orvo::detail {

// Joins every joinable thread, first started first.
inline void join_in_start_order(std::vector<std::thread>& threads) noexcept {
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

// Appends `count` threads made by `start_one()` to `threads`. When one fails
// to start, `stop_all()` tells the running ones to end, they are joined, and
// the failure is rethrown: no joinable thread is left behind for the
// destructor of std::thread to terminate the process over.
template <typename StartOne, typename StopAll>
void start_threads(std::vector<std::thread>& threads, std::size_t count, StartOne start_one, StopAll stop_all) {
    // With the room reserved, push_back cannot throw and strand a started
    // thread in a temporary.
    threads.reserve(threads.size() + count);
    try {
        for (std::size_t i = 0; i < count; ++i) {
            threads.push_back(start_one());
        }
    } catch (...) {
        stop_all();
        join_in_start_order(threads);
        throw;
    }
}

}  // namespace orvo::detail
