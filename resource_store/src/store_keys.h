// The store's key texts, one function per key kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvo/resource_store/key_index.h"

namespace orvo::detail {

// Turns an id or a number into index key text, passing format_index_key a different kind name in
// each function, so that staging and lookups use the same text for the same record.
inline std::string paint_key(std::string_view id) { return format_index_key("paint", id, 0); }
// Takes the generation as part of the key, so generations of one image have separate entries,
// whereas image_latest_key passes 0 for all of them and its entry is overwritten by a newer one.
inline std::string image_generation_key(std::string_view id, std::int32_t generation) {
    return format_index_key("image-generation", id, generation);
}
inline std::string image_latest_key(std::string_view id) { return format_index_key("image-latest", id, 0); }
inline std::string glyph_key(std::string_view id) { return format_index_key("glyph", id, 0); }
inline std::string clip_key(std::string_view id) { return format_index_key("clip", id, 0); }
inline std::string transform_key(std::string_view id) { return format_index_key("transform", id, 0); }
inline std::string binding_key(std::string_view owner_id) { return format_index_key("binding", owner_id, 0); }
inline std::string command_sequence_key(std::int32_t sequence) {
    return format_index_key("command-sequence", "", sequence);
}

}  // namespace orvo::detail
