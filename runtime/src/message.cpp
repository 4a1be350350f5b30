// format_message and bool_text.
#include "orvo/runtime/message.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace orvo {

namespace {
bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string format_message(std::string_view message_template, const std::vector<std::string>& arguments) {
    std::string output;
    output.reserve(message_template.size());
    std::size_t pos = 0;
    while (pos < message_template.size()) {
        if (message_template[pos] == '{') {
            const std::size_t close = message_template.find('}', pos + 1);
            if (close != std::string_view::npos) {
                const std::string_view digits = message_template.substr(pos + 1, close - pos - 1);
                if (!digits.empty() && std::all_of(digits.begin(), digits.end(), is_decimal_digit)) {
                    // std::stoull reports an index above the 64-bit range as
                    // std::out_of_range("stoull"), which callers rely on.
                    const std::uint64_t index = std::stoull(std::string(digits));
                    if (index < arguments.size()) {
                        output += arguments[static_cast<std::size_t>(index)];
                    } else {
                        output += message_template.substr(pos, close - pos + 1);
                    }
                    pos = close + 1;
                    continue;
                }
            }
        }
        output += message_template[pos];
        ++pos;
    }
    return output;
}

std::string bool_text(bool flag) { return flag ? "true" : "false"; }

}  // namespace orvo
