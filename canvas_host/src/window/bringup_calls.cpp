// The replaceable bring-up calls, the real ones unless a test swaps them.
#include "window/bringup_calls.h"

namespace orvo {

bringup_calls& active_bringup_calls() {
    static bringup_calls calls;
    return calls;
}

}  // namespace orvo
