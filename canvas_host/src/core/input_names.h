// The names the input queries accept: key names and mouse button names,
// matched without regard to ASCII case.
#pragma once

#include <string_view>

namespace orvo {

// The virtual key of a key name, 0 for a name that is not in the table.
int key_code_for_name(std::string_view name);
// The virtual key of the left, right or middle button for a button name, 0
// for any other name.
int mouse_button_for_name(std::string_view name);

}  // namespace orvo
