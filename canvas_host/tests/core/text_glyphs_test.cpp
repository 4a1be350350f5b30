// The glyph codes a UTF-8 text is drawn with, and the face a size selects.
#include <gtest/gtest.h>

#include <string>

#include "core/text_glyphs.h"

namespace orvo {
namespace {

TEST(GlyphCodes, OneQuestionMarkPerSequenceOrInvalidByte) {
    struct example {
        std::string text;
        std::string codes;
    };
    const example examples[] = {
        {"", ""},
        {"New tarnel / R ~", "New tarnel / R ~"},
        {"caf\xC3\xA9!", "caf?!"},  // two-byte character
        {"a\xFF"
         "b",
         "a?b"},                       // invalid byte
        {"\xC3", "?"},                 // lead byte at the end
        {"\xC3(", "?("},               // lead byte without continuation
        {"\xC0\xAF\xC1\xBF", "????"},  // overlong lead bytes C0, C1
        {"\x80\xBF", "??"},            // stray continuations
        {"\xE2\x82\xAC", "?"},         // euro sign
        {"a\xE2\x82", "a??"},          // truncated three-byte sequence
        {"\xE0\xA0\x80", "?"},         // smallest three-byte character
        {"\xE0\x9F\xBF", "???"},       // overlong three-byte form
        {"\xED\x9F\xBF", "?"},         // last character before the surrogates
        {"\xED\xA0\x80", "???"},       // encoded surrogate
        {"\xEF\xBF\xBF", "?"},
        {"\xF0\x90\x80\x80", "?"},     // smallest four-byte character
        {"\xF0\x8F\xBF\xBF", "????"},  // overlong four-byte form
        {"\xF0\x9F\x98\x80x", "?x"},   // emoji
        {"\xF4\x8F\xBF\xBF", "?"},     // U+10FFFF
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\xF5\x80\x80\x80", "????"},
        {"\xF0\x9F\x98", "???"},                   // truncated four-byte sequence
        {std::string("\t\n\x7F\0x", 5), "????x"},  // control bytes, DEL and NUL
    };
    for (const example& e : examples) {
        EXPECT_EQ(glyph_codes(e.text), e.codes) << ::testing::PrintToString(e.text);
    }
}

TEST(TextFace, SizeSelectsFaceAndBaseline) {
    const text_face_choice small{4, 12};
    const text_face_choice medium{6, 16};
    const text_face_choice large{8, 23};
    EXPECT_EQ(text_face_for_size(-5), small);
    EXPECT_EQ(text_face_for_size(0), small);
    EXPECT_EQ(text_face_for_size(249), small);
    EXPECT_EQ(text_face_for_size(250), medium);
    EXPECT_EQ(text_face_for_size(329), medium);
    EXPECT_EQ(text_face_for_size(330), large);
    EXPECT_EQ(text_face_for_size(331), medium);
    EXPECT_EQ(text_face_for_size(100000), medium);
}

}  // namespace
}  // namespace orvo
