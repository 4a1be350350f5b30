// The worker pool: sizing, the worker loop, adding tasks and the draining stop.
#include "orvo/runtime/worker_pool.h"

#include <algorithm>
#include <utility>

#include "worker_threads.h"

namespace orvo {

namespace {
constexpr unsigned fewest_workers = 2;
constexpr unsigned most_workers = 4;
}  // namespace

worker_pool::worker_pool() : worker_pool(std::thread::hardware_concurrency()) {}

worker_pool::worker_pool(unsigned reported_hardware_threads) {
    const unsigned count = std::min(std::max(reported_hardware_threads, fewest_workers), most_workers);
    detail::start_threads(
        workers, count, [this] { return std::thread(&worker_pool::worker_loop, this); }, [this] { request_stop(); });
}

worker_pool::~worker_pool() {
    request_stop();
    detail::join_in_start_order(workers);
}

bool worker_pool::add_task(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stopping != 0) {
            return false;
        }
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
    return true;
}

void worker_pool::request_stop() noexcept {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = 1;
    }
    wake.notify_all();
}

void worker_pool::worker_loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping != 0 || !tasks.empty(); });
            if (stopping != 0 && tasks.empty()) {
                return;
            }
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // Run outside the lock so other workers can take tasks meanwhile; the
        // callable is destroyed before the next one is taken.
        task();
    }
}

}  // namespace orvo
