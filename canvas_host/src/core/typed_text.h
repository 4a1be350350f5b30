// What typed text and input-method composition leave in a window record
// without asking the system: UTF-16 units joined into code points, the
// characters the text input and the composition text take, and their byte
// limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

// Byte limit of the text input and of the composition text.
inline constexpr std::size_t text_input_limit = 512;

// One typed UTF-16 unit (or a whole code point from an input method) against
// the high surrogate still waiting for its pair: a high surrogate waits, a
// low one completes the waiting one or is dropped, anything else is taken as
// it is and forgets the waiting one. The code point to add, if any.
std::optional<std::uint32_t> join_typed_unit(std::uint16_t& pending_high_surrogate, std::uint32_t unit);

// Adds a code point to the text input unless it is past U+10FFFF (never cut
// down to a valid one), a control character, DEL or a surrogate, or would
// pass the byte limit; true when it was added.
bool append_typed_code_point(std::string& text, std::uint64_t code_point);

// Adds a code point to the composition text; control characters and DEL are
// skipped, and false means the byte limit refused it.
bool append_composition_code_point(std::string& text, std::uint32_t code_point);

// The composition text becomes the UTF-8 form of `units`: surrogate pairs are
// joined, unpaired surrogates dropped, and adding stops at the byte limit.
void replace_composition_text(std::string& text, std::u16string_view units);

}  // namespace orvo
