// The retained render records: resources (paint, image, glyph alpha mask,
// clip, transform), owner fragments with their commands, resource deltas and
// the admission report the store fills. All are plain values; the field order
// below is the order of their canonical signatures.
//
// Copy and move are the compiler's: texts and lists move out and leave the
// source with empty texts and lists, numbers and flags are copied.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvo {

struct render_bounds {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct render_paint {
    std::string id;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::int32_t alpha = 0;
    std::int32_t radius = 0;
    std::int32_t borderWidth = 0;
    std::int32_t opacity = 0;
};

struct render_image {
    std::string id;
    std::string kind;
    std::int32_t generation = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t sizeBytes = 0;
    std::string format;
    std::string colorSpace;
    std::string alphaMode;
    std::string state;
    bool resident = false;
    std::string contentIdentity;
    std::string payload;  // pixel bytes as hexadecimal text
    std::string source;
};

// The 8-bit coverage mask of one glyph.
struct render_glyph_alpha {
    std::string id;  // "sha256:" and 64 hexadecimal digits
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0;
    std::int32_t byteSize = 0;
    std::string format;
    std::string payload;  // coverage bytes as hexadecimal text
    std::string source;
};

struct render_clip {
    std::string id;
    render_bounds bounds;
    std::int32_t radius = 0;
};

struct render_transform {
    std::string id;
    std::int32_t translateX = 0;
    std::int32_t translateY = 0;
    std::int32_t scaleX = 0;    // percent
    std::int32_t scaleY = 0;    // percent
    std::int32_t rotation = 0;  // millidegrees
};

inline constexpr std::size_t dependency_key_count = 5;

struct dependency_signature {
    std::array<std::string, dependency_key_count> keys;  // key 1 to key 5
    std::string source;
};

struct command_int_group {
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
};

struct command_string_group {
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
};

inline constexpr std::size_t command_extra_value_count = 18;

// One drawing command of a fragment. The extra texts, groups and values are
// carried only into the command's signature: nothing checks or reads them.
struct render_command {
    std::int32_t sequence = 0;
    std::string owner;
    std::string kind;
    std::string extraText1;
    std::string extraText2;
    std::string resourceId;
    std::int32_t imageGeneration = 0;
    std::string paintId;
    std::string clipId;
    std::string transformId;
    command_int_group extraQuad;
    std::string extraText3;
    std::string extraText4;
    command_string_group extraGroup;
    std::array<std::int32_t, command_extra_value_count> extraValues{};  // extraValue1 to extraValue18
    bool skipGlyphResolution = false;
};

// Everything one owner contributes to a surface at one generation.
struct owner_fragment {
    std::string ownerId;
    std::int32_t generation = 0;
    std::int32_t extra = 0;
    render_bounds layoutBounds;
    render_bounds inkBounds;  // contains the layout rectangle
    dependency_signature dependencySignature;
    std::vector<render_command> commands;
    std::string source;
};

// The resources that come with a fragment.
struct resource_delta {
    std::string surface;
    std::vector<render_paint> paints;
    std::vector<render_image> images;
    std::vector<render_glyph_alpha> glyphs;
    std::vector<render_clip> clips;
    std::vector<render_transform> transforms;
};

// The owner part of an admission: what the store writes into its owner and
// command tables. The row lists hold one resolved row per command, -1 for none.
struct owner_binding {
    std::string ownerId;
    std::int32_t generation = 0;
    std::int32_t firstSequence = -1;
    std::int32_t lastSequence = -1;
    std::vector<render_command> commands;
    std::vector<std::int32_t> paintRows;
    std::vector<std::int32_t> imageRows;
    std::vector<std::int32_t> glyphRows;
    std::vector<std::int32_t> clipRows;
    std::vector<std::int32_t> transformRows;
};

// The result of preparing the admission of one fragment with its delta.
struct owner_admission {
    bool ok = false;
    std::string message;
    std::int32_t validations = 0;
    std::int32_t explicitComparisons = 0;
    std::int32_t payloadComparisons = 0;
    std::int32_t indexProbes = 0;
    std::vector<render_paint> paints;  // the delta's new records, in delta order
    std::vector<render_image> images;
    std::vector<render_glyph_alpha> glyphs;
    std::vector<render_clip> clips;
    std::vector<render_transform> transforms;
    owner_binding ownerBinding;
};

// The starting value of every admission report: not ok, "preflight-not-complete",
// zero counters, no records, a binding for the owner with both sequences -1.
// Checks nothing.
owner_admission initial_admission(const std::string& owner_id, std::int32_t generation);

}  // namespace orvo
