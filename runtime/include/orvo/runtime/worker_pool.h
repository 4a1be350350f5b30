// A fixed pool of two to four worker threads that run callables taken from
// one shared first-in, first-out queue.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvo {

// The pool starts max(2, min(4, reported hardware threads)) workers and keeps
// them until it is destroyed. Each worker takes the front task, runs it
// without holding the lock, and goes back for the next one.
//
// Destruction sets the stop flag, wakes every worker and joins them in start
// order. Workers keep taking tasks until the queue is empty, so the
// destructor returns only after every task queued before it began has run.
// It must not be called from one of the pool's own workers.
//
// Tasks are added with add_task. Once the destructor has set the stop flag,
// add_task refuses (returns false and drops the callable): the only callers
// that can still reach the pool then are tasks being drained, and refusing
// them keeps the drain bounded, so a task that queues a follow-up cannot keep
// the destructor from returning.
//
// A task must be a non-empty callable that lets no exception escape; an
// empty callable or an escaping exception ends the process from the worker.
class worker_pool {
public:
    // Sizes the pool from std::thread::hardware_concurrency().
    worker_pool();
    // Sizes the pool from `reported_hardware_threads` (0 meaning unknown).
    // If starting a worker fails, the workers already started are stopped and
    // joined before the failure reaches the caller.
    explicit worker_pool(unsigned reported_hardware_threads);
    ~worker_pool();

    worker_pool(const worker_pool&) = delete;
    worker_pool& operator=(const worker_pool&) = delete;
    worker_pool(worker_pool&&) = delete;
    worker_pool& operator=(worker_pool&&) = delete;

    // Appends `task` at the back of the queue and wakes one worker. Returns
    // false, without queueing, once the pool is stopping.
    bool add_task(std::function<void()> task);

    // The number of workers started (2, 3 or 4).
    std::size_t worker_count() const noexcept { return workers.size(); }

private:
    void worker_loop();
    void request_stop() noexcept;

    std::mutex lock;                          // guards tasks and stopping
    std::condition_variable wake;             // a task was queued, or the pool stops
    std::deque<std::function<void()>> tasks;  // taken from the front
    std::uint8_t stopping = 0;                // set once, by the destructor
    std::vector<std::thread> workers;         // in start order
};

}  // namespace orvo
