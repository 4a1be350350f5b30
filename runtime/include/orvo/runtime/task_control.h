// Cooperative cancellation of the task that runs on the current thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvo {

// The two flags of a task's cancellation state that the runtime touches.
// Another thread may set cancel_requested while the task's thread reads it, so
// both are atomic bytes; the wait reads the request with a relaxed load.
struct task_control {
    std::atomic<std::uint8_t> cancel_observed{0};
    std::atomic<std::uint8_t> cancel_requested{0};
};

// The task running on this thread, or null. A task runner sets it for the
// duration of a task; nothing in the game does.
extern thread_local task_control* current_task;

// The check a cancellable wait makes before each slice: when the current task
// has been asked to stop, marks the request observed and throws
// kesh_task_cancelled.
void check_task_cancellation();

}  // namespace orvo
