// Strict UTF-8 validation: shortest forms only, no surrogates, at most U+10FFFF.
#pragma once

#include <string_view>

namespace orvo {

bool is_valid_utf8(std::string_view text);

}  // namespace orvo
