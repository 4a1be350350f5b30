// Reading one environment variable as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// The value of the variable named `name` (UTF-8), as UTF-8. Empty on any
// failure: unset, empty value, a name or value that is too long or not valid
// Unicode, a name with a NUL byte, or a value that changed length while read.
std::string read_environment(std::string_view name);

}  // namespace orvo
