// The key and mouse button names of the input queries, against the system's
// own virtual key codes.
#include <gtest/gtest.h>

#include <string>

#include "core/input_names.h"

namespace orvo {
namespace {

// Names match without regard to case but otherwise exactly: a surrounding space, a space inside
// "page up" or a leading zero in "f01" makes the name unknown. Letters and digits give the code of
// the upper-case character, so "a" and "A" are both 0x41.
TEST(KeyNames, Table) {
    struct example {
        const char* name;
        int code;
    };
    // A code of 0 stands for an unknown name, and an empty name gives it too.
    const example examples[] = {
        {"a", 'A'},
        {"R", 'R'},
        {"z", 'Z'},
        {"Z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"f1", 0x70},
        {"F9", 0x78},
        {"f10", 0x79},
        {"F12", 0x7B},
        {"left", 0x25},
        {"RIGHT", 0x27},
        {"up", 0x26},
        {"Down", 0x28},
        {"space", 0x20},
        {"enter", 0x0D},
        {"Return", 0x0D},
        {"tab", 0x09},
        {"home", 0x24},
        {"end", 0x23},
        {"pageup", 0x21},
        {"PageDown", 0x22},
        {"ESCAPE", 0x1B},
        {"esc", 0x1B},
        {"shift", 0x10},
        // Not in the table.
        {"", 0},
        {"f0", 0},
        {"f13", 0},
        {"f01", 0},
        {"ctrl", 0},
        {"aa", 0},
        {" a", 0},
        {"!", 0},
        {"escape ", 0},
        {"page up", 0},
        {"\xC3\xA9", 0},
    };
    for (const example& e : examples) {
        EXPECT_EQ(key_code_for_name(e.name), e.code) << '"' << e.name << '"';
    }
    // Covers the function keys the table leaves out; 0x6F + n gives 0x79 for n = 10, where the
    // name becomes three characters long.
    for (int n = 1; n <= 12; ++n) {  // F1 is 0x70, F12 0x7B
        EXPECT_EQ(key_code_for_name("f" + std::to_string(n)), 0x6F + n) << "f" << n;
    }
}

// The results are virtual key codes, not indexes: middle is 0x04, not 3. Single letters are
// accepted as short forms, but partial or longer words such as "lef" and "leftt" give 0.
TEST(ButtonNames, Table) {
    struct example {
        const char* name;
        int button;
    };
    const example examples[] = {
        {"LEFT", 0x01},      {"primary", 0x01}, {"l", 0x01},      {"L", 0x01},    {"RIGHT", 0x02},
        {"Secondary", 0x02}, {"r", 0x02},       {"middle", 0x04}, {"M", 0x04},    {"", 0},
        {"x1", 0},           {"lef", 0},        {"leftt", 0},     {"button1", 0},
    };
    for (const example& e : examples) {
        EXPECT_EQ(mouse_button_for_name(e.name), e.button) << '"' << e.name << '"';
    }
}

}  // namespace
}  // namespace orvo
