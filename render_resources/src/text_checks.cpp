// The text tests and the shared rectangle check of the validators.
#include <string>

#include "orvo/render_resources/validation.h"
#include "orvo/runtime/message.h"
#include "validation_support.h"

namespace orvo {

namespace {
// Tests texts byte by byte and rectangles against fixed limits, keeping nothing between calls. The
// text tests answer with a bool, while the rectangle check answers with a message that is empty
// when the limits hold.
constexpr std::int32_t max_coordinate = 1000000;
constexpr std::int32_t max_extent = 1000000;

bool is_hex_byte(char c) {
    // Bytes of 128 and up stay above 'f' whether or not char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F') || (byte >= 'a' && byte <= 'f');
}
}  // namespace

bool has_prefix(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool is_hex_text(std::string_view text) {
    for (const char c : text) {
        if (!is_hex_byte(c)) {
            return false;
        }
    }
    return true;
}

std::string check_bounded_geometry(const render_bounds& bounds, std::string_view label) {
    // Position and size are limited separately, not their sum: x 1000000 with width 1000000
    // passes, putting the right edge at 2000000.
    const bool bounded = detail::within(bounds.x, -max_coordinate, max_coordinate) &&
                         detail::within(bounds.y, -max_coordinate, max_coordinate) &&
                         detail::within(bounds.width, 0, max_extent) && detail::within(bounds.height, 0, max_extent);
    if (bounded) {
        return {};
    }
    return format_message("{0} exceeds bounded retained geometry", {std::string(label)});
}

}  // namespace orvo
