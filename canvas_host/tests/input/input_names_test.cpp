// The key and mouse button names of the input queries.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "input/input_names.h"

namespace orvo {
namespace {

// A name has to match as a whole, with letter case ignored: "R" and "ESCAPE" are found, while
// "escape " with its trailing space and "f01" are not.
TEST(KeyNames, Table) {
    struct example {
        const char* name;
        int code;
    };
    // Win32 uses the ASCII codes of the capital letters and digits as their virtual key codes, so
    // "a" gives 'A'. Aliases share a code, as "esc" and "ESCAPE" do.
    const example examples[] = {
        {"a", 'A'},
        {"R", 'R'},
        {"z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"f1", VK_F1},
        {"F9", VK_F9},
        {"f10", VK_F10},
        {"F12", VK_F12},
        {"left", VK_LEFT},
        {"RIGHT", VK_RIGHT},
        {"up", VK_UP},
        {"Down", VK_DOWN},
        {"space", VK_SPACE},
        {"enter", VK_RETURN},
        {"Return", VK_RETURN},
        {"tab", VK_TAB},
        {"home", VK_HOME},
        {"end", VK_END},
        {"pageup", VK_PRIOR},
        {"PageDown", VK_NEXT},
        {"ESCAPE", VK_ESCAPE},
        {"esc", VK_ESCAPE},
        {"shift", VK_SHIFT},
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
}

// "LEFT" is VK_LBUTTON here but VK_LEFT, the arrow key, among the key names, so the two lookups
// cannot be merged. As with keys, 0 means an unknown name.
TEST(ButtonNames, Table) {
    struct example {
        const char* name;
        int button;
    };
    // Single letters are names of their own, not prefixes: "l" is found, "lef" and "leftt" are
    // not.
    const example examples[] = {
        {"LEFT", VK_LBUTTON},
        {"primary", VK_LBUTTON},
        {"l", VK_LBUTTON},
        {"L", VK_LBUTTON},
        {"RIGHT", VK_RBUTTON},
        {"Secondary", VK_RBUTTON},
        {"r", VK_RBUTTON},
        {"middle", VK_MBUTTON},
        {"M", VK_MBUTTON},
        {"", 0},
        {"x1", 0},
        {"lef", 0},
        {"leftt", 0},
        {"button1", 0},
    };
    for (const example& e : examples) {
        EXPECT_EQ(mouse_button_for_name(e.name), e.button) << '"' << e.name << '"';
    }
}

}  // namespace
}  // namespace orvo
