// The thread-local current task and the cancellation check of cancellable waits.
#include "orvo/runtime/task_control.h"

#include "orvo/runtime/exceptions.h"

namespace orvo {

thread_local task_control* current_task = nullptr;

void check_task_cancellation() {
    task_control* task = current_task;
    if (task != nullptr && task->cancel_requested.load(std::memory_order_relaxed) != 0) {
        task->cancel_observed.exchange(1);
        throw kesh_task_cancelled{};
    }
}

}  // namespace orvo
