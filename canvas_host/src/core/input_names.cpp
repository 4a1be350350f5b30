// The key and button name tables of KeyPressed and MouseDown.
#include "core/input_names.h"

#include <array>
#include <string>

#include "core/virtual_keys.h"

namespace orvo {
namespace {

struct named_code {
    std::string_view name;
    int code;
};

constexpr std::array key_names{
    named_code{"left", virtual_key::left},      named_code{"right", virtual_key::right},
    named_code{"up", virtual_key::up},          named_code{"down", virtual_key::down},
    named_code{"space", virtual_key::space},    named_code{"enter", virtual_key::enter},
    named_code{"return", virtual_key::enter},   named_code{"tab", virtual_key::tab},
    named_code{"home", virtual_key::home},      named_code{"end", virtual_key::end},
    named_code{"pageup", virtual_key::page_up}, named_code{"pagedown", virtual_key::page_down},
    named_code{"escape", virtual_key::escape},  named_code{"esc", virtual_key::escape},
    named_code{"shift", virtual_key::shift},    named_code{"f1", virtual_key::f1},
    named_code{"f2", virtual_key::f1 + 1},      named_code{"f3", virtual_key::f1 + 2},
    named_code{"f4", virtual_key::f1 + 3},      named_code{"f5", virtual_key::f1 + 4},
    named_code{"f6", virtual_key::f1 + 5},      named_code{"f7", virtual_key::f1 + 6},
    named_code{"f8", virtual_key::f1 + 7},      named_code{"f9", virtual_key::f1 + 8},
    named_code{"f10", virtual_key::f1 + 9},     named_code{"f11", virtual_key::f1 + 10},
    named_code{"f12", virtual_key::f1 + 11},
};

constexpr std::array button_names{
    named_code{"left", virtual_key::left_button},       named_code{"primary", virtual_key::left_button},
    named_code{"l", virtual_key::left_button},          named_code{"right", virtual_key::right_button},
    named_code{"secondary", virtual_key::right_button}, named_code{"r", virtual_key::right_button},
    named_code{"middle", virtual_key::middle_button},   named_code{"m", virtual_key::middle_button},
};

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
    return 0;
}

}  // namespace

int key_code_for_name(std::string_view name) {
    const std::string lower = ascii_lower(name);
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') {
            return c - 'a' + 'A';
        }
        if (c >= '0' && c <= '9') {
            return c;
        }
    }
    return lookup(key_names, lower);
}

int mouse_button_for_name(std::string_view name) { return lookup(button_names, ascii_lower(name)); }

}  // namespace orvo
