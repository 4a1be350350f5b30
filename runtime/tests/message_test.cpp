// format_message and bool_text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "orvo/runtime/message.h"

namespace orvo {
namespace {

// Pins down format_message with tables of template, arguments and expected text, and checks the
// words of bool_text. expect_formats runs a table without stopping at a mismatch, naming the
// template in the failure. Indexes that do not fit 64 bits have their own tests, because they
// throw instead of giving text.
struct format_case {
    std::string message_template;
    std::vector<std::string> arguments;
    std::string expected;
};

void expect_formats(const std::vector<format_case>& cases) {
    for (const format_case& c : cases) {
        EXPECT_EQ(format_message(c.message_template, c.arguments), c.expected) << "template " << c.message_template;
    }
}

TEST(FormatMessage, Cases) {
    // A placeholder is digits between braces; signs, blanks and letters leave the text as it
    // stands. Leading zeros are accepted, so {00001} is index 1 and gives b, while {007} is past
    // the single argument and stays. Inserted text is not scanned again: {0}{1} with {1} and b
    // gives {1}b. The NUL case passes explicit lengths, since a plain literal would end at the
    // NUL.
    const std::vector<format_case> cases = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{2}", {"a"}, "{2}"},
        {"{0} {1}", {}, "{0} {1}"},
        {"{}", {"a"}, "{}"},
        {"{", {"a"}, "{"},
        {"}", {"a"}, "}"},
        {"{0", {"a"}, "{0"},
        {"}}", {"a"}, "}}"},
        {"{{0}", {"a"}, "{a"},
        {"{00001}", {"a", "b"}, "b"},
        {"{007}", {"a"}, "{007}"},
        {"{-1}", {"a"}, "{-1}"},
        {"{ 1}", {"a", "b"}, "{ 1}"},
        {"{+1}", {"a", "b"}, "{+1}"},
        {"{x}", {"a"}, "{x}"},
        {"{a{0}}", {"Z"}, "{aZ}"},
        {"{0}", {"{0}"}, "{0}"},
        {"{0}{1}", {"{1}", "b"}, "{1}b"},
        {"unused {0}", {"a", "b", "c"}, "unused a"},
        {"", {"a"}, ""},
        {"{18446744073709551615}", {"a"}, "{18446744073709551615}"},
        {std::string("nul\0{0}", 7), {"a"}, std::string("nul\0a", 5)},
    };
    expect_formats(cases);
}

// Where a digit run ends, and what follows an index past the arguments.
TEST(FormatMessage, DigitRunsAndBraceEnds) {
    // The size of an index matters once a closing brace ends its digits: {18446744073709551616
    // without one, or with x before it, stays as text instead of throwing. An unfinished
    // placeholder does not hide a later one, so {1{0}} with a gives {1a}.
    const std::vector<format_case> cases = {
        {"{000000000000000000000000000001}", {"a", "b"}, "b"},
        {"{0000000000000000000018446744073709551615}", {"a"}, "{0000000000000000000018446744073709551615}"},
        {"{18446744073709551616", {"a"}, "{18446744073709551616"},
        {"{18446744073709551616x}", {"a"}, "{18446744073709551616x}"},
        {"{12a}", {"a"}, "{12a}"},
        {"{1{0}}", {"a"}, "{1a}"},
        {"{0}}", {"a"}, "a}"},
        {"a{0}{", {"b"}, "ab{"},
        {"{0}{", {}, "{0}{"},
        {"{5}{0}{9}x", {"a"}, "{5}a{9}x"},
        {"<{0}>", {""}, "<>"},
        {"{0}{0}{0}", {"a long argument"}, "a long argumenta long argumenta long argument"},
    };
    expect_formats(cases);
}

// Every index above 2^64 - 1 throws, whatever its digits and wherever it
// stands, even after placeholders already filled.
TEST(FormatMessage, EveryIndexAbove64BitsThrows) {
    // Length alone does not decide: 2^64 with two leading zeros throws here, while 2^64 - 1 with
    // many leading zeros is kept as text above.
    const std::vector<std::string> templates = {
        "{18446744073709551619}",  "{18446744073709551620}",   "{28446744073709551615}",     "{99999999999999999999}",
        "{100000000000000000000}", "{0018446744073709551616}", "{0} {18446744073709551616}",
    };
    for (const std::string& message_template : templates) {
        try {
            format_message(message_template, {"a"});
            ADD_FAILURE() << "expected std::out_of_range for " << message_template;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "stoull") << message_template;
        }
    }
}

TEST(FormatMessage, IndexAbove64BitsThrowsOutOfRange) {
    try {
        format_message("x {18446744073709551616}", {"a"});
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoull");
    }
    // The range failure does not depend on having arguments.
    EXPECT_THROW(format_message("{99999999999999999999999}", {}), std::out_of_range);
}

TEST(BoolText, Words) {
    EXPECT_EQ(bool_text(true), "true");
    EXPECT_EQ(bool_text(false), "false");
}

}  // namespace
}  // namespace orvo
