// Construction and throwing of the runtime's structured exception.
#include "orvo/runtime/exceptions.h"

#include <utility>

namespace orvo {

namespace {
constexpr const char* host_category = "window.canvas";
constexpr const char* host_module = "kesh_window_input_canvas";
}  // namespace

kesh_runtime_exception::kesh_runtime_exception(runtime_error_info info)
    : info_(std::move(info)), what_text_(info_.category + ": " + info_.message) {}

const char* kesh_runtime_exception::what() const noexcept { return what_text_.c_str(); }

void throw_window_canvas_failure(std::string_view message) {
    runtime_error_info info;
    info.category = host_category;
    info.message = std::string(message);
    info.code = 0;
    // The module is filled in here because it is still empty at this point;
    // callers have no way to name another one.
    if (info.module.empty()) {
        info.module = host_module;
    }
    throw kesh_runtime_exception(std::move(info));
}

}  // namespace orvo
