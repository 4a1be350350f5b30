// format_message against a reference written from its rules: placeholders of
// decimal digits, everything else copied byte for byte, arguments never
// rescanned, and std::out_of_range("stoull") exactly when an index does not
// fit in 64 bits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/runtime/message.h"

namespace {

bool all_digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The index the digits name, or nothing when it does not fit in 64 bits;
// worked out on the text itself, not through a library conversion.
std::optional<std::uint64_t> index_of(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    constexpr std::string_view largest = "18446744073709551615";
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The expected output, or nothing when the call must throw.
std::optional<std::string> reference_format(std::string_view message_template,
                                            const std::vector<std::string>& arguments) {
    std::string output;
    std::size_t pos = 0;
    while (pos < message_template.size()) {
        if (message_template[pos] == '{') {
            std::size_t close = pos + 1;
            while (close < message_template.size() && message_template[close] != '}') {
                ++close;
            }
            const std::string_view between = message_template.substr(pos + 1, close - pos - 1);
            if (close < message_template.size() && !between.empty() && all_digits(between)) {
                const std::optional<std::uint64_t> index = index_of(between);
                if (!index) {
                    return std::nullopt;
                }
                if (*index < arguments.size()) {
                    output += arguments[*index];
                } else {
                    output += message_template.substr(pos, close - pos + 1);
                }
                pos = close + 1;
                continue;
            }
        }
        output += message_template[pos];
        ++pos;
    }
    return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> arguments(input.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (std::string& argument : arguments) {
        argument = input.ConsumeRandomLengthString(24);
    }
    const std::string message_template = input.ConsumeRemainingBytesAsString();

    const std::optional<std::string> expected = reference_format(message_template, arguments);
    try {
        const std::string output = orvo::format_message(message_template, arguments);
        orvo::fuzz::check(expected.has_value(), "an index above 2^64 - 1 throws std::out_of_range");
        orvo::fuzz::check(output == *expected, "the output follows the placeholder rules");
    } catch (const std::out_of_range& e) {
        orvo::fuzz::check(!expected.has_value(), "only an index above 2^64 - 1 throws");
        orvo::fuzz::check(std::string_view(e.what()) == "stoull", "the exception carries \"stoull\"");
    }
    return 0;
}
