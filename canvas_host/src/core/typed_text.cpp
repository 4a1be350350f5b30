// Typed text and composition text: surrogate joining, the characters taken
// and the byte limit.
#include "core/typed_text.h"

#include "core/utf8_encoding.h"

namespace orvo {
namespace {

constexpr bool is_control(std::uint32_t code_point) { return code_point < 32 || code_point == 127; }

}  // namespace

std::optional<std::uint32_t> join_typed_unit(std::uint16_t& pending_high_surrogate, std::uint32_t unit) {
    if (is_high_surrogate(unit)) {
        pending_high_surrogate = static_cast<std::uint16_t>(unit);
        return std::nullopt;
    }
    if (is_low_surrogate(unit)) {
        const std::uint32_t high = pending_high_surrogate;
        if (high == 0) {
            return std::nullopt;
        }
        pending_high_surrogate = 0;
        return join_surrogates(high, unit);
    }
    pending_high_surrogate = 0;
    return unit;
}

bool append_typed_code_point(std::string& text, std::uint64_t code_point) {
    // WM_UNICHAR hands over its whole wParam: a value past the last code point
    // is dropped, never cut down to one that happens to be valid.
    if (code_point > 0x10FFFF) {
        return false;
    }
    const auto valid = static_cast<std::uint32_t>(code_point);
    if (is_control(valid) || is_high_surrogate(valid) || is_low_surrogate(valid)) {
        return false;
    }
    return append_utf8_within(text, valid, text_input_limit);
}

bool append_composition_code_point(std::string& text, std::uint32_t code_point) {
    if (is_control(code_point)) {
        return true;
    }
    return append_utf8_within(text, code_point, text_input_limit);
}

void replace_composition_text(std::string& text, std::u16string_view units) {
    text.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        std::uint32_t code_point = unit;
        if (is_high_surrogate(unit)) {
            if (i + 1 == units.size() || !is_low_surrogate(units[i + 1])) {
                continue;
            }
            code_point = join_surrogates(unit, units[++i]);
        } else if (is_low_surrogate(unit)) {
            continue;
        }
        if (!append_composition_code_point(text, code_point)) {
            break;
        }
    }
}

}  // namespace orvo
