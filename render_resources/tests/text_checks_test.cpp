// has_prefix, is_hex_text and check_bounded_geometry.
#include <gtest/gtest.h>

#include <string>

#include "orvo/render_resources/validation.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::int_max;
using test::int_min;

// The comparison is by exact bytes: upper and lower case differ, an empty prefix fits any text,
// and a prefix longer than the text does not match.
TEST(HasPrefix, Cases) {
    EXPECT_TRUE(has_prefix("w1.child", "w1."));
    EXPECT_TRUE(has_prefix("w1.", "w1."));
    EXPECT_TRUE(has_prefix("", ""));
    EXPECT_TRUE(has_prefix("abc", ""));
    EXPECT_FALSE(has_prefix("w1", "w1."));
    EXPECT_FALSE(has_prefix("", "a"));
    EXPECT_FALSE(has_prefix("SHA256:", "sha256:"));
    EXPECT_TRUE(has_prefix(std::string("a\0b", 3), std::string("a\0", 2)));
    // The two strings differ only after the NUL, so a comparison that stopped there would wrongly
    // report a match.
    EXPECT_FALSE(has_prefix(std::string("a\0b", 3), std::string("a\0c", 3)));
}

TEST(IsHexText, EveryByteValue) {
    const std::string digits = "0123456789ABCDEFabcdef";
    // The counter is an int so that it can reach 256 and end the loop; an 8-bit counter would wrap
    // first.
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        // Searching a std::string does not find its terminator, so byte 0 is expected to fail.
        // strchr would have matched it.
        const bool expected = digits.find(byte) != std::string::npos;
        EXPECT_EQ(is_hex_text(std::string(1, byte)), expected) << "byte " << value;
        EXPECT_EQ(is_hex_text("00" + std::string(1, byte) + "ff"), expected) << "byte " << value;
    }
}

TEST(IsHexText, Texts) {
    // Empty text passes, so a caller that needs digits has to test the length as well.
    EXPECT_TRUE(is_hex_text(""));
    EXPECT_TRUE(is_hex_text("0123456789abcdefABCDEF"));
    EXPECT_FALSE(is_hex_text("0x10"));
    EXPECT_FALSE(is_hex_text("ab cd"));
    EXPECT_FALSE(is_hex_text("-1"));
    EXPECT_FALSE(is_hex_text("\xEF\xBC\x91"));  // full-width digit one
}

TEST(CheckBoundedGeometry, LimitsAreInclusive) {
    struct geometry_case {
        render_bounds bounds;
        bool bounded;
    };
    // Positions may run from -1000000 to 1000000 and sizes from 0 to 1000000. A size of 0 passes
    // here; the fragment validator refuses it by a later rule of its own.
    const geometry_case cases[] = {
        {{0, 0, 0, 0}, true},
        {{-1000000, 1000000, 1000000, 0}, true},
        {{1000000, -1000000, 0, 1000000}, true},
        {{-1000001, 0, 0, 0}, false},
        {{1000001, 0, 0, 0}, false},
        {{0, -1000001, 0, 0}, false},
        {{0, 1000001, 0, 0}, false},
        {{0, 0, -1, 0}, false},
        {{0, 0, 1000001, 0}, false},
        {{0, 0, 0, -1}, false},
        {{0, 0, 0, 1000001}, false},
        {{int_min, 0, 0, 0}, false},
        {{0, int_max, 0, 0}, false},
        {{0, 0, int_min, 0}, false},
        {{0, 0, 0, int_max}, false},
    };
    for (const geometry_case& c : cases) {
        const render_bounds& b = c.bounds;
        // An empty result means the bounds passed; otherwise it is the label followed by a fixed
        // ending.
        EXPECT_EQ(check_bounded_geometry(b, "area"), c.bounded ? "" : "area exceeds bounded retained geometry")
            << b.x << " " << b.y << " " << b.width << " " << b.height;
    }
}

TEST(CheckBoundedGeometry, LabelIsCopiedUnchanged) {
    EXPECT_EQ(check_bounded_geometry({0, 0, -1, 0}, "{0} | {1}"), "{0} | {1} exceeds bounded retained geometry");
    EXPECT_EQ(check_bounded_geometry({0, 0, -1, 0}, ""), " exceeds bounded retained geometry");
}

}  // namespace
}  // namespace orvo
