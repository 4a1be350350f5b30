// Message templates with numbered placeholders, and boolean text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// Replaces each "{n}" (n all decimal digits) by argument n. A placeholder whose
// index is past the end of `arguments` is copied as written; anything else that
// is not a placeholder is copied byte for byte, and inserted arguments are
// never scanned again. Throws std::out_of_range for an index above 2^64 - 1.
std::string format_message(std::string_view message_template, const std::vector<std::string>& arguments);

// "true" or "false".
std::string bool_text(bool flag);

}  // namespace orvo
