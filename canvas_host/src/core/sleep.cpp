// SleepMilliseconds: a sleep in 5 ms slices that a stop request for the
// current task interrupts.
#include "core/sleep.h"

#include <cerrno>
#include <ctime>

#include <algorithm>

#include "orvo/canvas_host/canvas.h"
#include "orvo/runtime/task_control.h"

namespace orvo {
namespace {

constexpr std::int64_t slice_milliseconds = 5;

// Sleeps the whole slice, going on with the remainder after an interruption;
// any other failure counts as slept.
void sleep_whole_slice(std::int64_t milliseconds) {
    timespec request{};
    request.tv_sec = static_cast<decltype(request.tv_sec)>(milliseconds / 1000);
    request.tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    timespec remaining{};
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) {
        request = remaining;
    }
}

}  // namespace

void sleep_in_slices(std::int64_t milliseconds, const std::function<void(std::int64_t)>& sleep_slice) {
    std::int64_t remaining = milliseconds;
    while (remaining > 0) {
        check_task_cancellation();
        const std::int64_t slice = std::min(slice_milliseconds, remaining);
        sleep_slice(slice);
        remaining -= slice;
    }
}

void SleepMilliseconds(std::int64_t milliseconds) { sleep_in_slices(milliseconds, sleep_whole_slice); }

}  // namespace orvo
