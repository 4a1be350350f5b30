// read_environment on POSIX systems: the same contract as on Windows (name of
// 1..131068 bytes without NUL, valid UTF-8, at most 32767 UTF-16 units; value
// non-empty, valid UTF-8, at most 32767 UTF-16 units), read through getenv.
#include "orvo/runtime/environment.h"

#include <cstdlib>
#include <cstring>

#include "utf8_validation.h"

namespace orvo {

namespace {
constexpr std::size_t max_utf8_bytes = 131068;
// The largest UTF-16 unit count, terminator included, that Windows reads.
constexpr std::size_t max_utf16_units = 32768;

// The UTF-16 units of valid UTF-8 text: one per character, two for a
// character above U+FFFF (a four-byte sequence).
std::size_t utf16_units(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// Valid UTF-8 whose UTF-16 form, with its terminator, fits the Windows limit.
bool fits_as_utf16(std::string_view text) {
    return is_valid_utf8(text) && utf16_units(text) + 1 <= max_utf16_units;
}
}  // namespace

std::string read_environment(std::string_view name) {
    if (name.empty() || name.size() > max_utf8_bytes || name.find('\0') != std::string_view::npos ||
        !fits_as_utf16(name)) {
        return {};
    }
    const std::string terminated(name);
    const char* raw = std::getenv(terminated.c_str());
    if (raw == nullptr) {
        return {};
    }
    const std::string_view value(raw, std::strlen(raw));
    if (value.empty() || value.size() > max_utf8_bytes || !fits_as_utf16(value)) {
        return {};
    }
    return std::string(value);
}

}  // namespace orvo
