// read_environment on Windows: GetEnvironmentVariableW with strict UTF-8 and
// UTF-16 conversions, every size measured and checked.
#include "orvo/runtime/environment.h"

#include <windows.h>

#include <vector>

namespace orvo {

namespace {
constexpr std::size_t max_utf8_bytes = 131068;
constexpr int max_utf16_units = 32768;
}  // namespace

std::string read_environment(std::string_view name) {
    if (name.empty() || name.size() > max_utf8_bytes || name.find('\0') != std::string_view::npos) {
        return {};
    }
    // The terminating NUL is converted with the name so that the wide buffer
    // is ready for the system call.
    const std::string terminated(name);
    const int name_bytes = static_cast<int>(terminated.size() + 1);
    const int name_units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, terminated.c_str(), name_bytes, nullptr, 0);
    if (name_units < 1 || name_units > max_utf16_units) {
        return {};
    }
    std::vector<wchar_t> wide_name(static_cast<std::size_t>(name_units));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, terminated.c_str(), name_bytes, wide_name.data(),
                            name_units) != name_units) {
        return {};
    }

    const DWORD value_size = GetEnvironmentVariableW(wide_name.data(), nullptr, 0);
    if (value_size < 1 || value_size > static_cast<DWORD>(max_utf16_units)) {
        return {};
    }
    std::vector<wchar_t> value(value_size);
    const DWORD value_length = GetEnvironmentVariableW(wide_name.data(), value.data(), value_size);
    // Zero means empty or unset; any other length than size - 1 means the
    // value changed between the two reads.
    if (value_length == 0 || value_length != value_size - 1) {
        return {};
    }

    const int units = static_cast<int>(value_length);
    const int utf8_bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, value.data(), units, nullptr, 0, nullptr, nullptr);
    if (utf8_bytes < 1 || static_cast<std::size_t>(utf8_bytes) > max_utf8_bytes) {
        return {};
    }
    std::string result(static_cast<std::size_t>(utf8_bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, value.data(), units, result.data(), utf8_bytes, nullptr,
                            nullptr) != utf8_bytes) {
        return {};
    }
    return result;
}

}  // namespace orvo
