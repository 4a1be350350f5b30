// The key and button name tables of KeyPressed and MouseDown.
#include "input/input_names.h"

#include <windows.h>

#include <array>
#include <string>

namespace orvo {
namespace {

// Turns key and button names into virtual key codes. Both public lookups lower the name first, so
// case does not matter, and both give 0 for a name they do not know. Keys named by a single letter
// or digit are computed, while the other names are searched for in a table of name and code pairs.
struct named_code {
    std::string_view name;
    int code;
};

constexpr std::array key_names{
    named_code{"left", VK_LEFT},     named_code{"right", VK_RIGHT},  named_code{"up", VK_UP},
    named_code{"down", VK_DOWN},     named_code{"space", VK_SPACE},  named_code{"enter", VK_RETURN},
    named_code{"return", VK_RETURN}, named_code{"tab", VK_TAB},      named_code{"home", VK_HOME},
    named_code{"end", VK_END},       named_code{"pageup", VK_PRIOR}, named_code{"pagedown", VK_NEXT},
    named_code{"escape", VK_ESCAPE}, named_code{"esc", VK_ESCAPE},   named_code{"shift", VK_SHIFT},
    named_code{"f1", VK_F1},         named_code{"f2", VK_F2},        named_code{"f3", VK_F3},
    named_code{"f4", VK_F4},         named_code{"f5", VK_F5},        named_code{"f6", VK_F6},
    named_code{"f7", VK_F7},         named_code{"f8", VK_F8},        named_code{"f9", VK_F9},
    named_code{"f10", VK_F10},       named_code{"f11", VK_F11},      named_code{"f12", VK_F12},
};

// Kept apart from the keys because "left" and "right" occur in both tables with different codes.
constexpr std::array button_names{
    named_code{"left", VK_LBUTTON},   named_code{"primary", VK_LBUTTON},   named_code{"l", VK_LBUTTON},
    named_code{"right", VK_RBUTTON},  named_code{"secondary", VK_RBUTTON}, named_code{"r", VK_RBUTTON},
    named_code{"middle", VK_MBUTTON}, named_code{"m", VK_MBUTTON},
};

// Only A to Z change; other bytes, such as those of UTF-8 sequences, pass through whatever the
// locale.
std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

template <std::size_t N>
int lookup(const std::array<named_code, N>& table, std::string_view name) {
    for (const named_code& entry : table) {
        if (entry.name == name) {
            return entry.code;
        }
    }
    // No entry in either table has code 0, so it can stand for an unknown name.
    return 0;
}

}  // namespace

int key_code_for_name(std::string_view name) {
    const std::string lower = ascii_lower(name);
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') {
            // Letter keys have the code of their upper-case ASCII letter: "q" gives 16 + 65 = 81,
            // which is 'Q'.
            return c - 'a' + 'A';
        }
        if (c >= '0' && c <= '9') {
            return c;
        }
    }
    // An empty name or a single punctuation character also ends up here, matches nothing and gives
    // 0.
    return lookup(key_names, lower);
}

int mouse_button_for_name(std::string_view name) { return lookup(button_names, ascii_lower(name)); }

}  // namespace orvo
