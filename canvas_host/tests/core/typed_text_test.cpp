// Typed text and composition text: UTF-16 units joined into code points, the
// characters each takes, their UTF-8 form and the 512-byte limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/typed_text.h"
#include "core/utf8_encoding.h"

namespace orvo {
namespace {

TEST(TypedUnits, SurrogatesWaitForTheirPair) {
    struct step {
        std::uint32_t unit;
        std::optional<std::uint32_t> code_point;
        std::uint16_t pending_after;
    };
    const step steps[] = {
        {0xDC00, std::nullopt, 0},  // a low surrogate with nothing waiting
        {'a', 'a', 0},
        {0xD83D, std::nullopt, 0xD83D},  // waits
        {0xDE00, 0x1F600, 0},            // completes it
        {0xDBFF, std::nullopt, 0xDBFF},  // the last high surrogate
        {0xDFFF, 0x10FFFF, 0},           // with the last low one
        {0xD800, std::nullopt, 0xD800},
        {0xD801, std::nullopt, 0xD801},  // a second high one replaces it
        {'b', 'b', 0},                   // anything else forgets it
        {0xD800, std::nullopt, 0xD800},
        {0x1F601, 0x1F601, 0},  // a whole code point from an input method
        {0xD7FF, 0xD7FF, 0},
        {0xE000, 0xE000, 0},
    };
    std::uint16_t pending = 0;
    for (const step& s : steps) {
        EXPECT_EQ(join_typed_unit(pending, s.unit), s.code_point) << std::hex << s.unit;
        EXPECT_EQ(pending, s.pending_after) << std::hex << s.unit;
    }
}

TEST(TypedCodePoints, OnlyCharactersAreTakenInTheirUtf8Form) {
    struct example {
        std::uint64_t code_point;
        std::string bytes;  // empty: refused
    };
    const example examples[] = {
        {0x00, ""},
        {0x1F, ""},
        {0x20, " "},
        {0x7E, "~"},
        {0x7F, ""},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, ""},
        {0xDBFF, ""},
        {0xDC00, ""},
        {0xDFFF, ""},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
        {0xFFFFFFFF, ""},
        {(std::uint64_t{1} << 32) | 'A', ""},  // never cut down to the 'A' in its low bits
    };
    for (const example& e : examples) {
        std::string text = "x";
        EXPECT_EQ(append_typed_code_point(text, e.code_point), !e.bytes.empty()) << std::hex << e.code_point;
        EXPECT_EQ(text, "x" + e.bytes) << std::hex << e.code_point;
    }
}

TEST(TypedCodePoints, ACodePointThatWouldPass512BytesIsRefusedWhole) {
    std::string text(510, 'x');
    EXPECT_FALSE(append_typed_code_point(text, 0x20AC));  // three bytes: 513
    EXPECT_EQ(text.size(), 510U);
    EXPECT_TRUE(append_typed_code_point(text, 0xE9));  // two bytes: exactly 512
    EXPECT_EQ(text.substr(510), "\xC3\xA9");
    EXPECT_FALSE(append_typed_code_point(text, 'y'));
    EXPECT_EQ(text.size(), text_input_limit);

    std::string composition(509, 'x');
    EXPECT_TRUE(append_composition_code_point(composition, 0x20AC));  // exactly 512
    EXPECT_FALSE(append_composition_code_point(composition, 'y'));
    EXPECT_TRUE(append_composition_code_point(composition, 0x07));  // skipped, not refused
    EXPECT_EQ(composition.size(), 512U);
}

TEST(CompositionText, PairsJoinedUnpairedSurrogatesAndControlsDropped) {
    struct example {
        std::u16string units;
        std::string text;
    };
    const example examples[] = {
        {u"", ""},
        {u"ab", "ab"},
        {u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
        {u"a\xD83D", "a"},                            // a high surrogate at the end
        {u"a\xD83Dz", "az"},                          // followed by no low one
        {u"\xD83D\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // the second one pairs
        {u"\xDE00z", "z"},                            // a lone low surrogate
        {u"\x0007\x001F\x007F ", " "},
        {u"\x0080\xFFFF", "\xC2\x80\xEF\xBF\xBF"},
    };
    for (const example& e : examples) {
        std::string text = "old";
        replace_composition_text(text, e.units);
        EXPECT_EQ(text, e.text);
    }
}

TEST(CompositionText, AddingStopsAtTheFirstCharacterPastTheLimit) {
    // Three bytes each: after 170 characters the 171st would pass 512 bytes,
    // and adding stops there, although the "a" after it would still fit.
    std::string text;
    replace_composition_text(text, std::u16string(171, u'\x4E00') + u"a");
    EXPECT_EQ(text.size(), 510U);
    EXPECT_EQ(text.substr(507), "\xE4\xB8\x80");

    replace_composition_text(text, std::u16string(255, u'a') + u"\xE9\x0001");
    EXPECT_EQ(text, std::string(255, 'a') + "\xC3\xA9");
}

}  // namespace
}  // namespace orvo
