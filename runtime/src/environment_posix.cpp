// read_environment on POSIX systems: the same contract as on Windows (name of
// 1..131068 bytes without NUL, valid UTF-8; value non-empty, at most 131068
// bytes, valid UTF-8), read through getenv.
#include "orvo/runtime/environment.h"

#include <cstdlib>
#include <cstring>

#include "orvo/runtime/utf8.h"

namespace orvo {

namespace {
constexpr std::size_t max_utf8_bytes = 131068;
}  // namespace

std::string read_environment(std::string_view name) {
    if (name.empty() || name.size() > max_utf8_bytes || name.find('\0') != std::string_view::npos ||
        !is_valid_utf8(name)) {
        return {};
    }
    const std::string terminated(name);
    const char* raw = std::getenv(terminated.c_str());
    if (raw == nullptr) {
        return {};
    }
    const std::string_view value(raw, std::strlen(raw));
    if (value.empty() || value.size() > max_utf8_bytes || !is_valid_utf8(value)) {
        return {};
    }
    return std::string(value);
}

}  // namespace orvo
