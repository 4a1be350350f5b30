// text_edit_buffer: the pending replacement, the byte limit, UTF-8 aware
// deletion, editing state and cancel.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "orvo/runtime/text_edit_buffer.h"

namespace orvo {
namespace {

// Checks text_edit_buffer by running named lists of edit steps, each list on a fresh buffer, and
// comparing the final text and both flags. Small factories turn an operation and its argument into
// an edit_step, a callable that takes the buffer, so a case reads as a sequence of edits. A
// separate test looks at saved_text, which the table does not compare. The assertion here requires
// a virtual destructor.
static_assert(std::has_virtual_destructor_v<text_edit_buffer>);

using edit_step = std::function<void(text_edit_buffer&)>;

// Captures the text by value, so the step stays valid after this call returns and can hand the
// buffer a new copy on each run.
edit_step begin(std::string text) {
    return [text](text_edit_buffer& buffer) { buffer.begin_edit(text); };
}
edit_step insert(std::string text) {
    return [text](text_edit_buffer& buffer) { buffer.insert_text(text); };
}
// Repeats one byte to reach the size limit; the limit counts bytes, not characters.
edit_step insert_bytes(std::size_t count, char byte) { return insert(std::string(count, byte)); }
edit_step erase() {
    return [](text_edit_buffer& buffer) { buffer.delete_backward(); };
}
edit_step cancel() {
    return [](text_edit_buffer& buffer) { buffer.cancel_edit(); };
}
// The buffer's own text handed back to it.
edit_step insert_own_text() {
    // insert_text takes its argument by value, so the copy exists before a pending replacement
    // clears buffer.text. With abc selected the result is abc, not empty.
    return [](text_edit_buffer& buffer) { buffer.insert_text(buffer.text); };
}
edit_step begin_own_text() {
    // begin_edit likewise works from a copy; the current text becomes the one cancel_edit
    // restores.
    return [](text_edit_buffer& buffer) { buffer.begin_edit(buffer.text); };
}

// Steps to run and the state expected after the last one; intermediate states are not compared.
struct edit_case {
    const char* name;
    std::vector<edit_step> steps;
    std::string text;
    bool editing;
    bool replace_pending;
};

constexpr const char* euro = "\xE2\x82\xAC";       // three bytes
constexpr const char* smile = "\xF0\x9F\x98\x80";  // four bytes

TEST(TextEditBuffer, Sequences) {
    // The first non-empty insert or first delete after begin uses up replace_pending, even if the
    // insert is then refused for size: 4097 bytes over abc leave empty text. Cancel restores text
    // and clears editing but leaves replace_pending alone, so begin, cancel, delete empties the
    // text. The limit includes 4096: 4000 + 96 bytes fit, while 4000 + 97 drop the whole second
    // insertion. Deletion steps back over bytes 80 to BF, so 80 BF 80 goes in one delete.
    const std::vector<edit_case> cases = {
        {"fresh buffer", {}, "", false, false},
        {"begin selects the whole text", {begin("abc")}, "abc", true, true},
        {"first insert replaces", {begin("abc"), insert("x")}, "x", true, false},
        {"second insert appends", {begin("abc"), insert("x"), insert("y")}, "xy", true, false},
        {"first delete empties", {begin("abc"), erase()}, "", true, false},
        {"second delete on empty text", {begin("abc"), erase(), erase()}, "", true, false},
        {"empty insert keeps the selection", {begin("abc"), insert("")}, "abc", true, true},
        {"braces are inserted literally", {begin(""), insert("{0}"), insert("{1}")}, "{0}{1}", true, false},

        {"exactly 4096 bytes accepted",
         {begin("abc"), insert_bytes(4000, 'a'), insert_bytes(96, 'b')},
         std::string(4000, 'a') + std::string(96, 'b'),
         true,
         false},
        {"4097 bytes dropped",
         {begin("abc"), insert_bytes(4000, 'a'), insert_bytes(97, 'b')},
         std::string(4000, 'a'),
         true,
         false},
        {"one byte past a full text dropped",
         {begin(""), insert_bytes(4096, 'a'), insert("c")},
         std::string(4096, 'a'),
         true,
         false},
        {"over-long first insert still empties", {begin("abc"), insert_bytes(4097, 'z')}, "", true, false},
        {"after an over-long first insert", {begin("abc"), insert_bytes(4097, 'z'), insert("q")}, "q", true, false},

        {"ascii last byte", {begin(""), insert("ab"), erase()}, "a", true, false},
        {"two-byte character", {begin(""), insert("a\xC3\xA9"), erase()}, "a", true, false},
        {"three-byte character", {begin(""), insert(std::string("a") + euro), erase()}, "a", true, false},
        {"four-byte character", {begin(""), insert(std::string("a") + smile), erase()}, "a", true, false},
        {"characters one by one",
         {begin(""), insert(std::string(euro) + smile + "b"), erase(), erase()},
         euro,
         true,
         false},
        {"lone character", {begin(""), insert(smile), erase()}, "", true, false},
        {"only continuation bytes", {begin(""), insert("\x80\xBF\x80"), erase()}, "", true, false},
        {"lead byte without continuation", {begin(""), insert("a\xE2"), erase()}, "a", true, false},
        // 7F and C0 sit just outside the continuation range: each goes alone.
        {"bytes beside the continuation range", {begin(""), insert("x\x7F\xC0"), erase(), erase()}, "x", true, false},

        {"insert while never editing", {insert("x")}, "", false, false},
        {"insert after cancel", {begin("abc"), insert("x"), cancel(), insert("y")}, "abc", false, false},
        {"delete while not editing", {begin("abc"), insert("xy"), cancel(), erase()}, "ab", false, false},
        {"cancel keeps the selection pending", {begin("abc"), cancel()}, "abc", false, true},
        {"delete after cancel uses the selection", {begin("abc"), cancel(), erase()}, "", false, false},
        {"own text replaces the selection", {begin("abc"), insert_own_text()}, "abc", true, false},
        {"own text appended", {begin(""), insert("ab"), insert_own_text()}, "abab", true, false},
        {"own text begins an edit", {begin("abc"), insert("x"), begin_own_text(), cancel()}, "x", false, true},
        {"cancel restores the last begin",
         {begin("first"), insert("zz"), begin("second"), insert("q"), cancel()},
         "second",
         false,
         false},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new buffer per case keeps flags and saved text from carrying over.
        text_edit_buffer buffer;
        for (const edit_step& step : c.steps) {
            step(buffer);
        }
        EXPECT_EQ(buffer.text, c.text);
        // The flags are bytes a caller reads as they are: set is exactly 1.
        EXPECT_EQ(int{buffer.editing}, c.editing ? 1 : 0);
        EXPECT_EQ(int{buffer.replace_pending}, c.replace_pending ? 1 : 0);
    }
}

TEST(TextEditBuffer, BeginSavesTheTextThatCancelRestores) {
    text_edit_buffer buffer;
    buffer.begin_edit("abc");
    // This insert replaces abc in text with x, so the next check shows that editing leaves
    // saved_text alone.
    buffer.insert_text("x");
    EXPECT_EQ(buffer.saved_text, "abc");
    buffer.cancel_edit();
    EXPECT_EQ(buffer.text, "abc");
    EXPECT_EQ(buffer.saved_text, "abc");
}

}  // namespace
}  // namespace orvo
