// The runtime's exception types: the structured failure of the window and
// canvas host, and the cancellation signal of a cooperative task.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace orvo {

struct runtime_error_info {
    std::string category;
    std::string message;
    std::int64_t code = 0;
    std::string module;
    std::string detail;

    friend bool operator==(const runtime_error_info&, const runtime_error_info&) = default;
};

class kesh_runtime_exception : public std::exception {
public:
    explicit kesh_runtime_exception(runtime_error_info info);

    const char* what() const noexcept override;
    const runtime_error_info& info() const noexcept { return info_; }

private:
    runtime_error_info info_;
    std::string what_text_;  // category + ": " + message, built once
};

// Thrown by cancellable waits when the current task was asked to stop.
// Deliberately not a std::exception, so generic handlers let it pass.
struct kesh_task_cancelled {};

// Throws the window and canvas host's failure: a kesh_runtime_exception with
// category "window.canvas", the message, code 0, module
// "kesh_window_input_canvas" and an empty detail.
[[noreturn]] void throw_window_canvas_failure(std::string_view message);

// Throws the host failure with `message` unless `condition` holds. The
// success path neither throws nor allocates.
inline void check_or_throw(bool condition, std::string_view message) {
    if (!condition) {
        throw_window_canvas_failure(message);
    }
}

}  // namespace orvo
