// Requesting and giving back the 1 ms system timer resolution, through the
// replaceable bring-up calls.
#include "window/timer_resolution.h"

#include <windows.h>
#include <mmsystem.h>

#include "registry/window_registry.h"
#include "window/bringup_calls.h"

namespace orvo {

namespace {

constexpr UINT fine_timer_period_ms = 1;

}  // namespace

bool request_fine_timer() {
    auto& registry = window_registry();
    if (registry.fine_timer_held != 0) {
        return false;
    }
    if (active_bringup_calls().time_begin_period(fine_timer_period_ms) != TIMERR_NOERROR) {
        return false;
    }
    registry.fine_timer_held = 1;
    return true;
}

void give_back_fine_timer() {
    auto& registry = window_registry();
    if (registry.fine_timer_held == 0) {
        return;
    }
    active_bringup_calls().time_end_period(fine_timer_period_ms);
    registry.fine_timer_held = 0;
}

}  // namespace orvo
