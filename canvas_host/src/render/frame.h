// Frame begin and end of the canvas, the GL state every frame starts from, and
// the process-wide frame flag and frame counter.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvo {

// Bit 2 is set by every EndFrame.
std::atomic<std::uint32_t>& frame_flag();
// Frames ended in the process, stopping at the largest int64.
std::atomic<std::int64_t>& frame_counter();

// Raises `counter` by one unless it already holds the largest int64.
void raise_saturating(std::atomic<std::int64_t>& counter);

}  // namespace orvo
