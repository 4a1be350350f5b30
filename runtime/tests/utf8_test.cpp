// Strict UTF-8 recognition at every edge of its byte ranges.
#include <gtest/gtest.h>

#include <string>

#include "orvo/runtime/utf8.h"

namespace orvo {
namespace {

struct sequence_case {
    std::string text;
    std::size_t length;  // 0: refused
};

TEST(Utf8SequenceLength, AcceptsAndRefusesAtEveryRangeEdge) {
    const sequence_case cases[] = {
        {"", 0},
        {std::string(1, '\0'), 1},
        {"\x7F", 1},
        {"ab", 1},
        // Continuation bytes and the overlong leads C0, C1 never start a character.
        {"\x80", 0},
        {"\xBF\x80", 0},
        {"\xC0\x80", 0},
        {"\xC1\xBF", 0},
        // Two bytes: leads C2..DF, second byte 80..BF.
        {"\xC2\x80", 2},
        {"\xC2\xBF", 2},
        {"\xC2\x7F", 0},
        {"\xC2\xC0", 0},
        {"\xDF\x80", 2},
        {"\xDF\xBF", 2},
        {"\xDF\xC0", 0},
        {"\xC2\x80x", 2},
        {"\xC2", 0},
        // Three bytes: E0 needs A0..BF second, ED 80..9F, the others 80..BF.
        {"\xE0\xA0\x80", 3},
        {"\xE0\xBF\xBF", 3},
        {"\xE0\x9F\xBF", 0},
        {"\xE0\xC0\x80", 0},
        {"\xE1\x80\x80", 3},
        {"\xE1\xBF\xBF", 3},
        {"\xE1\x7F\x80", 0},
        {"\xE1\xC0\x80", 0},
        {"\xE1\x80\x7F", 0},
        {"\xE1\x80\xC0", 0},
        {"\xEC\xBF\xBF", 3},
        {"\xED\x80\x80", 3},
        {"\xED\x9F\xBF", 3},
        {"\xED\xA0\x80", 0},
        {"\xEE\xA0\x80", 3},
        {"\xEF\x80\x80", 3},
        {"\xEF\xBF\xBF", 3},
        {"\xEF\xC0\x80", 0},
        {"\xE1\x80\x80x", 3},
        {"\xE1\x80", 0},
        // Four bytes: F0 needs 90..BF second, F4 80..8F, F1..F3 80..BF.
        {"\xF0\x90\x80\x80", 4},
        {"\xF0\xBF\xBF\xBF", 4},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xF0\xC0\x80\x80", 0},
        {"\xF1\x80\x80\x80", 4},
        {"\xF3\xBF\xBF\xBF", 4},
        {"\xF1\x7F\x80\x80", 0},
        {"\xF1\xC0\x80\x80", 0},
        {"\xF1\x80\x7F\x80", 0},
        {"\xF1\x80\xC0\x80", 0},
        {"\xF1\x80\x80\x7F", 0},
        {"\xF1\x80\x80\xC0", 0},
        {"\xF1\x80\x80\xBF", 4},
        {"\xF4\x80\x80\x80", 4},
        {"\xF4\x8F\xBF\xBF", 4},
        {"\xF4\x90\x80\x80", 0},
        {"\xF2\x90\x80\x80", 4},
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
        {"\xF1\x80\x80\x80x", 4},
        {"\xF1\x80\x80", 0},
    };
    for (const sequence_case& c : cases) {
        EXPECT_EQ(utf8_sequence_length(c.text), c.length) << ::testing::PrintToString(c.text);
    }
}

TEST(IsValidUtf8, WholeTextMustBeWellFormed) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA3!"));
    EXPECT_FALSE(is_valid_utf8("caf\xC3\xA9 \xC3"));
    EXPECT_FALSE(is_valid_utf8("ok\x80ok"));
}

}  // namespace
}  // namespace orvo
