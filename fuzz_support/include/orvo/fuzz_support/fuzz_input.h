// What every fuzz harness needs: an invariant check that stops the run with
// the input that broke it, and values drawn from the fuzzer's bytes, biased
// towards the texts and numbers at which the rules change.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace orvo::fuzz {

// A broken invariant: say which and abort, which libFuzzer reports as a crash
// and keeps the input for.
inline void check(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

// One of `pool` or, now and then, a short text of arbitrary bytes.
inline std::string draw_text(FuzzedDataProvider& input, std::initializer_list<std::string_view> pool,
                             std::size_t max_free_bytes = 16) {
    const std::size_t choice = input.ConsumeIntegralInRange<std::size_t>(0, pool.size());
    if (choice == pool.size()) {
        return input.ConsumeRandomLengthString(max_free_bytes);
    }
    return std::string(pool.begin()[choice]);
}

// A 32-bit number: one of the given edges, a value next to one, or any value.
inline std::int32_t draw_number(FuzzedDataProvider& input, std::initializer_list<std::int32_t> edges) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return input.ConsumeIntegral<std::int32_t>();
        case 1: return input.PickValueInArray({lowest, -1, 0, 1, highest});
        default: {
            if (edges.size() == 0) {
                return input.ConsumeIntegral<std::int32_t>();
            }
            const std::int32_t edge = edges.begin()[input.ConsumeIntegralInRange<std::size_t>(0, edges.size() - 1)];
            const int step = input.ConsumeIntegralInRange<int>(-1, 1);
            if ((step < 0 && edge == lowest) || (step > 0 && edge == highest)) {
                return edge;
            }
            return edge + step;
        }
    }
}

}  // namespace orvo::fuzz
