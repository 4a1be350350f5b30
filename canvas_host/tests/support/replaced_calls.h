// The one way a test replaces platform calls of the host: a guard that puts a
// replacement into the slot the host reads its calls from and puts back what
// was there when the test's scope ends. The slots are the bring-up calls
// (active_bringup_calls(), a table of functions) and the input calls
// (input_platform_replacement(), an interface, null for the system's).
#pragma once

#include <utility>

namespace orvo::test {

template <class Calls>
class replaced_calls {
public:
    replaced_calls(Calls& slot, Calls replacement) : slot_(slot), saved_(std::exchange(slot, std::move(replacement))) {}
    ~replaced_calls() { slot_ = std::move(saved_); }
    replaced_calls(const replaced_calls&) = delete;
    replaced_calls& operator=(const replaced_calls&) = delete;

private:
    Calls& slot_;
    Calls saved_;
};

}  // namespace orvo::test
