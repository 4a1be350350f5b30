// read_environment on POSIX against a model of the variables the harness set
// itself: a name of 1..131068 bytes of valid UTF-8 without NUL, a non-empty
// value of at most 131068 bytes of valid UTF-8, empty in every other case.
// Every variable the harness touches starts with "ORVO_FUZZ_", so the rest of
// the process environment is left alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/runtime/environment.h"

namespace {

constexpr std::string_view prefix = "ORVO_FUZZ_";
constexpr std::size_t max_utf8_bytes = 131068;

// Well-formed UTF-8 as Unicode defines it: shortest forms, no surrogates,
// nothing above U+10FFFF; written out here from the table of well-formed
// byte sequences, independently of the runtime's recogniser.
bool is_well_formed_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char second_low = 0x80;
        unsigned char second_high = 0xBF;
        if (lead <= 0x7F) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            second_low = lead == 0xE0 ? 0xA0 : 0x80;
            second_high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            second_low = lead == 0xF0 ? 0x90 : 0x80;
            second_high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char low = k == 1 ? second_low : 0x80;
            const unsigned char high = k == 1 ? second_high : 0xBF;
            if (byte(i + k) < low || byte(i + k) > high) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool is_readable_name(std::string_view name) {
    return !name.empty() && name.size() <= max_utf8_bytes && name.find('\0') == std::string_view::npos &&
           is_well_formed_utf8(name);
}

std::string readable_value(std::string_view value) {
    if (value.empty() || value.size() > max_utf8_bytes || !is_well_formed_utf8(value)) {
        return {};
    }
    return std::string(value);
}

// The variables set by this input, each entry "name=value" owned here and
// handed to putenv (setenv would keep a copy of every value ever set for the
// process's lifetime, and long runs would run out of memory). A name holding
// "=" reads, as getenv does, the entry that begins with that name and a
// further "=".
class environment_model {
public:
    environment_model() = default;
    environment_model(const environment_model&) = delete;
    environment_model& operator=(const environment_model&) = delete;
    // The next input starts from an environment without this one's variables.
    ~environment_model() {
        for (const auto& [name, entry] : entries_) {
            unsetenv(name.c_str());
        }
    }

    // `name` holds neither "=" nor NUL; the value ends at its first NUL.
    void set(const std::string& name, const std::string& value) {
        const std::string text = name + "=" + value.c_str();
        std::vector<char> entry(text.c_str(), text.c_str() + text.size() + 1);
        orvo::fuzz::check(putenv(entry.data()) == 0, "putenv of a plain name succeeds");
        // The environment now points into `entry`, whose buffer moves with it
        // into the table; the entry it replaced may go.
        entries_[name] = std::move(entry);
    }
    void unset(const std::string& name) {
        unsetenv(name.c_str());
        entries_.erase(name);
    }
    std::string expected_read(const std::string& name) const {
        if (!is_readable_name(name)) {
            return {};
        }
        const std::size_t equals = name.find('=');
        const auto found = entries_.find(name.substr(0, equals));
        if (found == entries_.end()) {
            return {};
        }
        // As getenv: the entry must begin with the name read and "=" (for a
        // name "key=rest", the entry of key with a value that begins "rest=").
        const std::string_view entry(found->second.data(), found->second.size() - 1);
        const std::string wanted = name + "=";
        if (entry.substr(0, wanted.size()) != wanted) {
            return {};
        }
        return readable_value(entry.substr(wanted.size()));
    }

private:
    std::map<std::string, std::vector<char>> entries_;  // name -> "name=value" and NUL
};

// A plain name: the prefix and the drawn bytes without "=" and NUL.
std::string plain_name(FuzzedDataProvider& input) {
    std::string name(prefix);
    for (const char c : input.ConsumeRandomLengthString(12)) {
        if (c != '=' && c != '\0') {
            name += c;
        }
    }
    return name;
}

// A text of exactly `length` bytes made by repeating a short drawn piece (a
// multi-byte character may be cut at the end).
std::string repeated_text(FuzzedDataProvider& input, std::size_t length) {
    std::string piece = input.PickValueInArray<std::string>({"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"});
    std::string text;
    text.reserve(length);
    while (text.size() < length) {
        text += piece;
    }
    text.resize(length);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    environment_model model;
    while (input.remaining_bytes() > 0) {
        std::string name;
        // The 131068-byte cases are slow; they come one time in twelve each.
        switch (input.ConsumeIntegralInRange<int>(0, 11)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                name = plain_name(input);
                model.set(name, input.ConsumeRandomLengthString(48));
                break;
            }
            case 4: {
                // Values around the longest one read.
                name = std::string(prefix) + "LONG";
                const std::size_t length =
                    input.ConsumeIntegralInRange<std::size_t>(max_utf8_bytes - 4, max_utf8_bytes + 4);
                model.set(name, repeated_text(input, length));
                break;
            }
            case 5:
            case 6:
                name = plain_name(input);
                model.unset(name);
                break;
            case 7:
            case 8:
            case 9: name = std::string(prefix) + input.ConsumeRandomLengthString(24); break;
            case 10:
                name = std::string(prefix) + repeated_text(input, input.ConsumeIntegralInRange<std::size_t>(
                                                                      max_utf8_bytes - 16, max_utf8_bytes + 4));
                break;
            default: {
                // Any name at all, the empty one included: whatever comes back
                // obeys the value rules, and a name the rules refuse reads empty.
                const std::string raw = input.ConsumeRandomLengthString(24);
                const std::string value = orvo::read_environment(raw);
                orvo::fuzz::check(is_readable_name(raw) || value.empty(), "a refused name reads empty");
                orvo::fuzz::check(value.empty() || readable_value(value) == value, "a value read obeys the rules");
                continue;
            }
        }
        orvo::fuzz::check(orvo::read_environment(name) == model.expected_read(name),
                          "read_environment gives the value the rules allow");
    }
    return 0;
}
