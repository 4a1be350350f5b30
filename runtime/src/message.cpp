// format_message and bool_text.
#include "orvo/runtime/message.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvo {

namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The value of an all-digit index, leading zeros allowed. An index above the
// 64-bit range throws what std::stoull throws for it, std::out_of_range
// carrying "stoull", which callers rely on.
std::uint64_t parse_index(std::string_view digits) {
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (largest - digit) / 10) {
            throw std::out_of_range("stoull");
        }
        value = value * 10 + digit;
    }
    return value;
}

// A placeholder that names an argument: template bytes [begin, end) are
// replaced by that argument. A placeholder past the end of the arguments is
// not one of these; it stays in the literal text around them.
struct placeholder {
    std::size_t begin;
    std::size_t end;
    std::size_t argument;
};

// The first placeholder naming one of `argument_count` arguments that starts
// at or after `from`; begin is npos when there is none.
placeholder find_placeholder(std::string_view message_template, std::size_t from, std::size_t argument_count) {
    std::size_t open = message_template.find('{', from);
    while (open != std::string_view::npos) {
        // Between the braces there must be digits only, so the first closing
        // brace is a placeholder's exactly when it ends the digit run.
        std::size_t close = open + 1;
        while (close < message_template.size() && is_decimal_digit(message_template[close])) {
            ++close;
        }
        if (close > open + 1 && close < message_template.size() && message_template[close] == '}') {
            const std::uint64_t index = parse_index(message_template.substr(open + 1, close - open - 1));
            if (index < argument_count) {
                return {open, close + 1, static_cast<std::size_t>(index)};
            }
            open = message_template.find('{', close + 1);
        } else {
            // An ordinary brace; a placeholder may still start at the next
            // brace, even inside these braces ("{{0}", "{a{0}}").
            open = message_template.find('{', open + 1);
        }
    }
    return {std::string_view::npos, std::string_view::npos, 0};
}

}  // namespace

std::string format_message(std::string_view message_template, const std::vector<std::string>& arguments) {
    // Measuring first lets the output be allocated once, at its exact size.
    std::size_t length = message_template.size();
    for (placeholder p = find_placeholder(message_template, 0, arguments.size()); p.begin != std::string_view::npos;
         p = find_placeholder(message_template, p.end, arguments.size())) {
        length = length - (p.end - p.begin) + arguments[p.argument].size();
    }

    std::string output;
    output.reserve(length);
    std::size_t copied = 0;
    for (placeholder p = find_placeholder(message_template, 0, arguments.size()); p.begin != std::string_view::npos;
         p = find_placeholder(message_template, p.end, arguments.size())) {
        output.append(message_template.substr(copied, p.begin - copied));
        output.append(arguments[p.argument]);
        copied = p.end;
    }
    output.append(message_template.substr(copied));
    return output;
}

std::string bool_text(bool flag) { return flag ? "true" : "false"; }

}  // namespace orvo
