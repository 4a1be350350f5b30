// The saturating frame counter.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "render/frame.h"

namespace orvo {
namespace {

TEST(FrameCounter, RaisesByOneAndStopsAtTheLargestValue) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::atomic<std::int64_t> counter{41};
    raise_saturating(counter);
    EXPECT_EQ(counter.load(), 42);

    counter = largest - 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&counter] {
            for (int i = 0; i < 100; ++i) {
                raise_saturating(counter);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter.load(), largest);
}

}  // namespace
}  // namespace orvo
