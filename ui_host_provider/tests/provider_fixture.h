// Shared test helpers: the usual contract, providers in the usual states, and
// the check that a refusal changed nothing but the diagnostic and one failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "orvo/ui_host_provider/native_ui_host_provider.h"

namespace orvo::test {

inline constexpr std::int32_t owner = 7;
inline constexpr std::int32_t stranger = 5;
inline constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

inline native_ui_host_capabilities every_capability() {
    return {"orvo.native-ui-host-capabilities.v1", 1, "P", true, true, true, true, true, true, true};
}

// Initialized at time 0 and correlation 0, so its one line carries time 1
// and correlation 1.
inline native_ui_host_provider ready_provider(const native_ui_host_capabilities& capabilities = every_capability()) {
    native_ui_host_provider provider(capabilities, owner);
    EXPECT_TRUE(provider.initialize(true, false, owner, 0, 0));
    return provider;
}

// `after` is `before` with `diagnostic` set to the refusal and one more failure.
inline void expect_refused_only(const native_ui_host_provider& before, const native_ui_host_provider& after,
                                const std::string& expected_diagnostic) {
    EXPECT_EQ(after.diagnostic, expected_diagnostic);
    native_ui_host_provider expected = before;
    expected.diagnostic = expected_diagnostic;
    expected.failures = before.failures + 1;
    EXPECT_TRUE(expected == after) << "a refusal changed more than the diagnostic and the failure count";
}

inline std::string last_event(const native_ui_host_provider& provider) {
    return provider.host_event_log.empty() ? std::string() : provider.host_event_log.back();
}

}  // namespace orvo::test
