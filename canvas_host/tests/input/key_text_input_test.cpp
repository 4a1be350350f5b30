// Keyboard, text and input-method input through real window messages: counted
// first presses and KeyPressed, typed text with its surrogates and byte limit,
// and composition strings handed in through the input seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "input/input_platform.h"
#include "input/input_recording.h"
#include "support/canvas_window_fixture.h"
#include "support/replaced_calls.h"

namespace orvo {
namespace {

// Injects one real key transition through SendInput and pumps messages, so the window has a chance
// to handle it before the caller looks at the record. The ASSERT needs a void function and leaves
// only this helper when it fails, not the calling test.
void send_key(WORD virtual_key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    // The key is chosen by wVk, since KEYEVENTF_SCANCODE is not set. The scan code only goes along
    // with it, as it would from a keyboard.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1U);
    pump_for(20);
}

void tap_key(WORD virtual_key) {
    send_key(virtual_key, true);
    send_key(virtual_key, false);
}

// KeyPressed answers true `count` times, then false.
void expect_presses(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(KeyPressed(name)) << name << " press " << i + 1;
    }
    // One query more than the expected presses proves the count is exact: for count 1 the answers
    // must be true, then false.
    EXPECT_FALSE(KeyPressed(name)) << name << " after " << count;
}

using key_input_test = canvas_window_test;

TEST_F(key_input_test, HeldKeyCountsOnePressAndEachQueryConsumesOne) {
    // Start from zero, because the exact counts below would otherwise include presses recorded
    // earlier.
    record().first_presses.fill(0);
    send_key('R', true);
    send_key('R', true);  // auto-repeat: the key was already down
    send_key('R', true);
    // Describes the latest event only: 1 because the third key down was an auto-repeat.
    EXPECT_EQ(record().repeat, 1U);
    send_key('R', false);
    // Read before expect_presses, whose queries use the count up.
    EXPECT_EQ(record().first_presses['R'], 1);
    EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(key_up));
    expect_presses("R", 1);

    // A release between two presses makes the second a first press again, so two taps count 2. The
    // lower-case name reads the same counter.
    tap_key('R');
    tap_key('R');
    EXPECT_EQ(record().first_presses['R'], 2);
    expect_presses("r", 2);
}

// Messages are delivered with handmade lParam values here, since real input cannot produce each
// bit pattern on demand.
TEST_F(key_input_test, RepeatBitsAndCounterLimit) {
    record().first_presses.fill(0);
    struct example {
        LPARAM lParam;
        bool counted;
    };
    // A press counts when the low 16 bits, the repeat count, are at most 1 and bit 30, the
    // previous key state, is clear. 0x40000001 has repeat count 1 but bit 30 set, so it is a
    // repeat; 0x80000001 sets only bit 31 besides the count and is counted.
    const example examples[] = {
        {0x00000001, true},                        // first press, repeat count 1
        {0x00000000, true},                        // repeat count 0
        {0x00000002, false},                       // repeat count above 1
        {0x00010001, true},                        // scan code bits are ignored
        {0x40000001, false},                       // previous-state bit
        {static_cast<LPARAM>(0x80000001u), true},  // transition bit alone
    };
    for (const example& e : examples) {
        // Taken anew for each row, because the counter keeps growing: four of the six rows add
        // one.
        const std::uint8_t before = record().first_presses['Q'];
        deliver(window(), WM_KEYDOWN, 'Q', e.lParam);
        EXPECT_EQ(record().first_presses['Q'] - before, e.counted ? 1 : 0) << std::hex << e.lParam;
        EXPECT_EQ(record().repeat, e.counted ? 0U : 1U);
        EXPECT_EQ(record().last_kind, static_cast<std::uint64_t>(key_down));
        // Repeats are recorded with the same payload as first presses; only the counter tells them
        // apart.
        EXPECT_EQ(record().first_payload, static_cast<std::uint64_t>('Q'));
        EXPECT_EQ(record().second_payload, static_cast<std::uint64_t>('Q'));
    }

    // Calls the recording function directly. The counter stays at 255 once it gets there; wrapping
    // round in eight bits would leave 300 - 256 = 44.
    for (int i = 0; i < 300; ++i) {
        key_event(record(), 'W', 1, true);
    }
    EXPECT_EQ(record().first_presses['W'], 255);

    // A virtual key outside the table is recorded but never counted.
    const auto before = record().first_presses;
    deliver(window(), WM_KEYDOWN, 300, 1);
    EXPECT_EQ(record().first_payload, 300U);
    // The whole table is compared, so a code cut down to eight bits, 300 to 44, would show up as
    // well.
    EXPECT_EQ(record().first_presses, before);
}

// Shift is bit 1, Control bit 2 and Alt bit 4 of the mask. Each is set by its own key down and
// cleared by its own key up, whatever the others do.
TEST_F(key_input_test, ModifierMaskFollowsShiftControlAndAlt) {
    record().modifier_mask = 0;
    // A release carries bits 30 and 31, was down and is going up, as Windows sends it: 0xC0000001.
    const auto key = [&](WPARAM virtual_key, bool down) {
        deliver(window(), down ? WM_KEYDOWN : WM_KEYUP, virtual_key, down ? 1 : static_cast<LPARAM>(0xC0000001u));
    };
    key(VK_SHIFT, true);
    EXPECT_EQ(record().modifier_mask, 1U);
    key(VK_CONTROL, true);
    EXPECT_EQ(record().modifier_mask, 3U);
    // Alt arrives as a system key message, with bit 29 set in lParam, so the mask has to follow
    // WM_SYSKEYDOWN and WM_SYSKEYUP too: 1 + 2 + 4 = 7.
    deliver(window(), WM_SYSKEYDOWN, VK_MENU, 0x20000001);
    EXPECT_EQ(record().modifier_mask, 7U);
    key('A', true);  // other keys leave the mask alone
    EXPECT_EQ(record().modifier_snapshot, 7U);
    key(VK_SHIFT, false);
    EXPECT_EQ(record().modifier_mask, 6U);
    // The snapshot is taken after the event has changed the mask: releasing Shift already records
    // 6, not 7.
    EXPECT_EQ(record().modifier_snapshot, 6U);
    deliver(window(), WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xE0000001u));
    key(VK_CONTROL, false);
    EXPECT_EQ(record().modifier_mask, 0U);
}

// Takes names the whole way: a real key tap, the count it leaves, and the name looked up again by
// KeyPressed.
TEST_F(key_input_test, NamesOfRealKeys) {
    record().first_presses.fill(0);
    struct example {
        const char* name;
        WORD key;
    };
    const example examples[] = {
        {"a", 'A'},
        {"Z", 'Z'},
        {"0", '0'},
        {"7", '7'},
        {"f1", VK_F1},
        {"F9", VK_F9},
        {"f10", VK_F10},
        {"F12", VK_F12},
        {"left", VK_LEFT},
        {"Right", VK_RIGHT},
        {"up", VK_UP},
        {"DOWN", VK_DOWN},
        {"space", VK_SPACE},
        {"tab", VK_TAB},
        {"home", VK_HOME},
        {"end", VK_END},
        {"pageup", VK_PRIOR},
        {"pagedown", VK_NEXT},
        {"escape", VK_ESCAPE},
        {"esc", VK_ESCAPE},
        {"enter", VK_RETURN},
        {"return", VK_RETURN},
        {"shift", VK_SHIFT},
    };
    for (const example& e : examples) {
        tap_key(e.key);
        // Asked between the tap and its own query, so an unknown name that used up a press would
        // make the next line fail.
        EXPECT_FALSE(KeyPressed("nokey"));
        expect_presses(e.name, 1);
    }
    // Unknown names never answer, whatever was pressed.
    record().first_presses.fill(5);
    // key_code_for_name gives 0 for such names, and entry 0 now holds 5 like the rest, so
    // KeyPressed must refuse them rather than read that entry.
    for (const char* name : {"", "f13", "ctrl", "menu", "aa", "esc ", "\xC3\xA9"}) {
        EXPECT_FALSE(KeyPressed(name)) << name;
    }
    record().first_presses.fill(0);
}

TEST_F(key_input_test, LosingFocusClearsEveryCount) {
    tap_key('A');
    tap_key(VK_ESCAPE);
    {
        // The other window lives only in this block. Opening it takes the focus from the canvas,
        // which must empty all 256 counters at once.
        const other_window other;
        EXPECT_EQ(record().focused, 0);
        EXPECT_EQ(std::count(record().first_presses.begin(), record().first_presses.end(), 0), 256);
    }
    // Needed for the two queries below to mean anything: KeyPressed answers false in the
    // background anyway, so only in front does false show that the counts are gone.
    ASSERT_TRUE(bring_to_front(record()));
    EXPECT_FALSE(KeyPressed("a"));
    EXPECT_FALSE(KeyPressed("escape"));
}

TEST_F(key_input_test, NoPressIsReportedWhileTheWindowIsNotInTheForeground) {
    const other_window other;
    // Focused and counted, but another window is in front.
    record().focused = 1;
    // Planted after the other window opened, since losing the focus clears the counts. With focus
    // and count both set, only the foreground check can make the answer false.
    record().first_presses['A'] = 1;
    EXPECT_FALSE(KeyPressed("a"));
    EXPECT_EQ(record().first_presses['A'], 1);  // not consumed
    record().first_presses['A'] = 0;
}

TEST_F(key_input_test, KeyPressedDispatchesPendingMessagesFirst) {
    record().first_presses.fill(0);
    // Posted, not sent: the message stays in the queue and nothing is counted until KeyPressed
    // itself dispatches it.
    ASSERT_TRUE(PostMessageW(window(), WM_KEYDOWN, 'K', 1));
    EXPECT_TRUE(KeyPressed("k"));  // the press still waiting in the queue counts

    // A close waiting behind a press is dispatched before the answer too.
    ASSERT_TRUE(PostMessageW(window(), WM_KEYDOWN, 'K', 1));
    // Both messages are handled in order within one query: the press counts 1, the close then
    // clears it, and so the answer is false.
    ASSERT_TRUE(PostMessageW(window(), WM_CLOSE, 0, 0));
    EXPECT_FALSE(KeyPressed("k"));
    EXPECT_EQ(record().open, 0);
    EXPECT_EQ(record().first_presses['K'], 0);
}

TEST_F(key_input_test, ClosingClearsEveryCount) {
    tap_key('A');
    tap_key('R');
    close_by_user();
    // Checked before the queries, which would answer false for a closed window even with counts
    // left over.
    EXPECT_EQ(std::count(record().first_presses.begin(), record().first_presses.end(), 0), 256);
    EXPECT_FALSE(KeyPressed("a"));
    EXPECT_FALSE(KeyPressed("r"));
}

// Text input through WM_CHAR.
class text_input_test : public canvas_window_test {
protected:
    // The base class goes first, since record() is used right after it. A high surrogate left
    // waiting would otherwise join with the first low one a test types.
    void SetUp() override {
        canvas_window_test::SetUp();
        record().text_input.clear();
        record().pending_high_surrogate = 0;
    }

    // Each unit is a WM_CHAR message of its own, which is how a surrogate pair reaches a window:
    // in two halves.
    void type(std::initializer_list<std::uint32_t> units) {
        for (const std::uint32_t unit : units) {
            deliver(window(), WM_CHAR, unit, 1);
        }
    }
};

// The counter goes up once per code point added, not once per message, so the waiting half does
// not look like a text change.
TEST_F(text_input_test, SurrogatePairSplitOverTwoMessagesGivesOneCodePoint) {
    const std::uint64_t counter = record().text_change_counter;
    type({0xD83D});
    EXPECT_EQ(record().text_input, "");
    EXPECT_EQ(record().pending_high_surrogate, 0xD83D);
    type({0xDE00});
    EXPECT_EQ(record().text_input, "\xF0\x9F\x98\x80");
    EXPECT_EQ(record().pending_high_surrogate, 0);
    EXPECT_EQ(record().text_change_counter, counter + 1);
}

TEST_F(text_input_test, LoneSurrogatesAndControlCharactersAreDropped) {
    const std::uint64_t counter = record().text_change_counter;
    // Of these fourteen units six are taken: a, b, the space, 0xE9, 0x20AC and 0x80. The controls
    // below 0x20 and 0x7F are dropped, but 0x80 is kept as a character.
    type({0xDC00, 'a', 0x08, 0x0D, 0x1B, 0x1F, 0x7F, 0xD800, 'b', 0xDFFF, ' ', 0xE9, 0x20AC, 0x80});
    // The high surrogate before 'b' is forgotten when 'b' arrives.
    EXPECT_EQ(record().text_input, "ab \xC3\xA9\xE2\x82\xAC\xC2\x80");
    EXPECT_EQ(record().text_change_counter, counter + 6);

    // Whole code points given straight to the append function: a value past the last code point
    // and a surrogate are refused, and 0x10FFFF is still taken as four bytes.
    text_input_append(record(), 0x110000);
    text_input_append(record(), 0xDABC);
    text_input_append(record(), 0x10FFFF);
    EXPECT_EQ(record().text_input, "ab \xC3\xA9\xE2\x82\xAC\xC2\x80\xF4\x8F\xBF\xBF");
}

TEST_F(text_input_test, UnicharTakesWholeCodePointsAndImeCharJoinsSurrogates) {
    type({0xD83D});
    deliver(window(), WM_UNICHAR, 'a', 0);  // forgets the pending high surrogate
    EXPECT_EQ(record().pending_high_surrogate, 0);
    // WM_UNICHAR carries UTF-32, so a character beyond 0xFFFF comes in one message and needs no
    // joining.
    deliver(window(), WM_UNICHAR, 0x1F600, 0);
    EXPECT_EQ(record().text_input, "a\xF0\x9F\x98\x80");

    const std::uint64_t counter = record().text_change_counter;
    // Not characters: past the last code point (also in the upper half of the
    // 64-bit wParam, which must not be cut to the 'A' in its low bits), a
    // surrogate, control characters.
    for (const WPARAM value :
         {WPARAM{0x110000}, WPARAM{0xFFFFFFFF}, (WPARAM{1} << 32) | 'A', WPARAM{0xDC00}, WPARAM{0x1B}, WPARAM{0x7F}}) {
        deliver(window(), WM_UNICHAR, value, 0);
    }
    // UNICODE_NOCHAR is how a sender asks whether a window takes WM_UNICHAR. The answer must be 1,
    // and no text may be added for it.
    EXPECT_EQ(SendMessageW(window(), WM_UNICHAR, UNICODE_NOCHAR, 0), 1);
    EXPECT_EQ(record().text_input, "a\xF0\x9F\x98\x80");
    EXPECT_EQ(record().text_change_counter, counter);

    // WM_IME_CHAR carries UTF-16 units like WM_CHAR: 0xD83D waits for 0xDE01 to give U+1F601,
    // while 0x4E00 is complete by itself.
    deliver(window(), WM_IME_CHAR, 0xD83D, 1);
    deliver(window(), WM_IME_CHAR, 0xDE01, 1);
    deliver(window(), WM_IME_CHAR, 0x4E00, 1);
    EXPECT_EQ(record().text_input, "a\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xE4\xB8\x80");
}

TEST_F(text_input_test, CodePointThatWouldPass512BytesIsRefusedWhole) {
    record().text_input.assign(510, 'x');
    const std::uint64_t counter = record().text_change_counter;
    type({0x20AC});  // three bytes: 513
    EXPECT_EQ(record().text_input.size(), 510U);
    // A refusal leaves the text open: a shorter character that still fits is taken afterwards.
    // Only this one moves the counter.
    type({0xE9});  // two bytes: exactly 512
    EXPECT_EQ(record().text_input.size(), 512U);
    EXPECT_EQ(record().text_input.substr(510), "\xC3\xA9");
    type({'y'});
    EXPECT_EQ(record().text_input.size(), 512U);
    EXPECT_EQ(record().text_change_counter, counter + 1);
}

// Composition strings from a scripted input method.
class scripted_composition final : public input_platform {
public:
    std::wstring result;
    std::wstring composition;
    std::optional<LONG> reported_bytes;  // else the string's own byte count
    // Size of the last buffer offered, in wchar_t units; 0 as long as no string was asked for.
    std::size_t buffer_units = 0;

    // The touch and pen calls report no data, so only composition strings come from this object.
    LPARAM message_extra_info() override { return 0; }
    bool touch_input_info(HTOUCHINPUT, std::span<TOUCHINPUT>) override { return false; }
    void close_touch_input(HTOUCHINPUT) override {}
    bool pointer_type(UINT32, POINTER_INPUT_TYPE&) override { return false; }
    bool pointer_pen_info(UINT32, POINTER_PEN_INFO&) override { return false; }
    // Stands in for the system call that reads a composition string: copies what fits and returns
    // a count of bytes, not of characters. An index other than GCS_RESULTSTR gets the composition.
    LONG composition_string(HWND, DWORD index, std::span<wchar_t> buffer) override {
        buffer_units = buffer.size();
        const std::wstring& text = index == GCS_RESULTSTR ? result : composition;
        const std::size_t units = std::min(text.size(), buffer.size());
        std::copy_n(text.begin(), units, buffer.begin());
        // reported_bytes replaces only the returned count, not the copy, so a test can make the
        // two disagree.
        return reported_bytes.value_or(static_cast<LONG>(units * sizeof(wchar_t)));
    }
};

// `seam` is given the address of `ime`, so `ime` must be declared first: it is then built before
// and destroyed after it. As members, both also outlast SetUp and TearDown.
class composition_test : public text_input_test {
protected:
    scripted_composition ime;
    test::replaced_calls<input_platform*> seam{input_platform_replacement(), &ime};
};

TEST_F(composition_test, CompositionStringThenResult) {
    const std::uint64_t counter = record().composition_change_counter;
    deliver(window(), WM_IME_STARTCOMPOSITION, 0, 0);
    EXPECT_EQ(record().composing, 1);
    EXPECT_EQ(record().composition_change_counter, counter + 1);

    // The low surrogate is added as a separate character because a "c" right after \xDC00 would be
    // read as another hex digit. The bell, DEL, the lone low surrogate and the high one at the end
    // are dropped, which leaves ab, the emoji and c.
    ime.composition = std::wstring(L"ab\xD83D\xDE00\x0007\x007F") + L'\xDC00' + L"c\xD800";
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_COMPATTR);
    EXPECT_EQ(ime.buffer_units, 256U);  // at most 512 bytes are read
    EXPECT_EQ(record().composition_text,
              "ab\xF0\x9F\x98\x80"
              "c");
    EXPECT_EQ(record().composing, 1);
    EXPECT_EQ(record().composition_change_counter, counter + 2);
    EXPECT_EQ(record().text_input, "");

    // A result wins over a composition string in the same message.
    ime.result = L"x\xD83D\xDE00y\xD83D";
    // The result is typed text: it goes to text_input, and the composition is emptied and ended,
    // all as one change of the composition counter.
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_COMPSTR);
    EXPECT_EQ(record().text_input, "x\xF0\x9F\x98\x80y");
    // The unpaired high surrogate at the end of the result is dropped, not kept waiting, or it
    // could join with the next typed unit.
    EXPECT_EQ(record().pending_high_surrogate, 0);
    EXPECT_EQ(record().composition_text, "");
    EXPECT_EQ(record().composing, 0);
    EXPECT_EQ(record().composition_change_counter, counter + 3);

    deliver(window(), WM_IME_STARTCOMPOSITION, 0, 0);
    ime.composition = L"zz";
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    // An end without a result throws the composition "zz" away. Start, string and end each count
    // one change, from 3 to 6.
    deliver(window(), WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_EQ(record().composing, 0);
    EXPECT_EQ(record().composition_text, "");
    EXPECT_EQ(record().composition_change_counter, counter + 6);
}

TEST_F(composition_test, MessageWithoutStringsChangesNothing) {
    record().composition_text = "kept";
    const std::uint64_t counter = record().composition_change_counter;
    ime.result = L"r";
    ime.composition = L"c";
    // The flags in lParam decide what is read. Both scripted strings have text here, but neither
    // is announced, so even the old composition stays.
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_CURSORPOS);
    EXPECT_EQ(record().composition_text, "kept");
    EXPECT_EQ(record().text_input, "");
    EXPECT_EQ(record().composition_change_counter, counter);
    EXPECT_EQ(ime.buffer_units, 0U);  // nothing was read
}

TEST_F(composition_test, CompositionStopsAt512BytesAndOddByteCountsAreCut) {
    // Three bytes each: after 170 characters the 171st would pass 512 bytes,
    // and adding stops there, although the "a" after it would still fit.
    ime.composition = std::wstring(171, L'\x4E00') + L"a";
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(record().composition_text.size(), 510U);
    // The last byte of U+4E00, whose UTF-8 form is E4 B8 80: the text ends with a whole character.
    EXPECT_EQ(record().composition_text.back(), '\x80');

    // 256 units fill the buffer exactly, so the last one must not be lost to an end mark.
    ime.composition = std::wstring(255, L'a') + L"\xE9";  // 255 + 2 bytes
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(record().composition_text, std::string(255, 'a') + "\xC3\xA9");

    ime.composition = L"abc";
    ime.reported_bytes = 5;  // two and a half units: the half is not read
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(record().composition_text, "ab");

    // The count is cut to the buffer. The script wrote only three units, so the ones behind them
    // must be of a kind that is dropped, such as NUL.
    ime.reported_bytes = 100000;  // more than the buffer holds
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(record().composition_text, "abc");

    // An error is a negative count. It empties the text instead of leaving "abc", but the
    // composition goes on.
    ime.reported_bytes = IMM_ERROR_GENERAL;
    deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(record().composition_text, "");
    EXPECT_EQ(record().composing, 1);
}

TEST_F(composition_test, InputMethodWindowsFollowTheCaret) {
    const scoped_input_context context(window());
    ASSERT_NE(context.get(), nullptr);
    record().caret_x = 30;
    record().caret_y = 40;
    record().caret_height = 18;
    deliver(window(), WM_IME_STARTCOMPOSITION, 0, 0);
    COMPOSITIONFORM composition{};
    ASSERT_TRUE(ImmGetCompositionWindow(context.get(), &composition));
    EXPECT_EQ(composition.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(composition.ptCurrentPos.x, 30);
    EXPECT_EQ(composition.ptCurrentPos.y, 40);
    CANDIDATEFORM candidate{};
    ASSERT_TRUE(ImmGetCandidateWindow(context.get(), 0, &candidate));
    EXPECT_EQ(candidate.dwStyle, static_cast<DWORD>(CFS_CANDIDATEPOS));
    EXPECT_EQ(candidate.ptCurrentPos.x, 30);
    // The candidate list goes below the caret: 40 + 18 = 58.
    EXPECT_EQ(candidate.ptCurrentPos.y, 58);

    // Without a complete caret the windows stay where they are.
    for (const auto& [x, y, height] : {std::tuple{-1, 5, 10}, {5, -1, 10}, {5, 5, 0}}) {
        // Each row breaks one condition: x negative, y negative, height zero. The windows must
        // then keep 30 and 40 from the first message; a move would show a 5 in one coordinate at
        // least.
        record().caret_x = x;
        record().caret_y = y;
        record().caret_height = height;
        ime.composition = L"k";
        deliver(window(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
        ASSERT_TRUE(ImmGetCompositionWindow(context.get(), &composition));
        EXPECT_EQ(composition.ptCurrentPos.x, 30);
        EXPECT_EQ(composition.ptCurrentPos.y, 40);
    }
    record().caret_x = -1;
    record().caret_y = -1;
    record().caret_height = 0;
}

}  // namespace
}  // namespace orvo
