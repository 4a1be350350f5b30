// The cancellable sleep's slicing, apart from the sleep of one slice, so that
// the slices it asks for and the stop checks between them can be seen.
#pragma once

#include <cstdint>
#include <functional>

namespace orvo {

// Sleeps `milliseconds` as slices of at most 5 ms, each through
// `sleep_slice`, and before each slice throws kesh_task_cancelled when the
// current task has been asked to stop. SleepMilliseconds passes the real
// sleep of one slice.
void sleep_in_slices(std::int64_t milliseconds, const std::function<void(std::int64_t)>& sleep_slice);

}  // namespace orvo
