// Valid sample records, fragments and deltas for the store tests, a store
// that opens its protected writers and fields to them, and one whose state
// and counts a test scripts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/resource_store/retained_resource_store.h"

namespace orvo {

inline void PrintTo(const store_operation_result& result, std::ostream* out) {
    *out << "{ok " << result.ok << ", revision " << result.revision << ", " << result.validations << "/"
         << result.explicitComparisons << "/" << result.payloadComparisons << ", \"" << result.message << "\" }";
}

}  // namespace orvo

namespace orvo::test {

inline constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
inline const std::string surface = "main";

inline std::string repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

inline render_paint paint(const std::string& id, std::int32_t opacity = 100) {
    return {id, 255, 0, 0, 255, 4, 1, opacity};
}

// A ready image of 2 by 1 pixels (8 bytes).
inline render_image image(const std::string& id, std::int32_t generation,
                          const std::string& payload = "00112233aabbccdd") {
    return {id,     "image",    generation, 2,    1,         8,       "bgra8-hex",
            "srgb", "straight", "ready",    true, "content", payload, "test"};
}

// A placeholder image: no pixels, any size.
inline render_image placeholder_image(const std::string& id, std::int32_t generation) {
    return {id, "image", generation, 0, 0, 0, "bgra8-hex", "srgb", "straight", "loading", false, "content", "", "test"};
}

inline std::string glyph_id(std::int32_t n) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016x", static_cast<unsigned>(n));
    return "sha256:" + std::string(48, 'a') + digits;
}

// A 2 by 2 coverage mask (4 bytes).
inline render_glyph_alpha glyph(const std::string& id, const std::string& payload = "00ff7f80") {
    return {id, 2, 2, 2, 4, "a8-unorm-hex", payload, "test"};
}

inline render_clip clip(const std::string& id, std::int32_t radius = 0) { return {id, {-5, 0, 10, 20}, radius}; }

inline render_transform transform(const std::string& id, std::int32_t rotation = 0) {
    return {id, 0, 0, 100, 100, rotation};
}

inline render_command command(const std::string& owner, std::int32_t sequence, const std::string& kind = "rect") {
    render_command c;
    c.sequence = sequence;
    c.owner = owner;
    c.kind = kind;
    return c;
}

// An owner's fragment with one plain command per sequence.
inline owner_fragment fragment(const std::string& owner, std::int32_t generation,
                               const std::vector<std::int32_t>& sequences) {
    owner_fragment f;
    f.ownerId = owner;
    f.generation = generation;
    f.layoutBounds = {0, 0, 10, 10};
    f.inkBounds = {0, 0, 10, 10};
    f.dependencySignature = {{"k1", "k2", "k3", "k4", "k5"}, "deps"};
    for (const std::int32_t sequence : sequences) {
        f.commands.push_back(command(owner, sequence));
    }
    f.source = "test";
    return f;
}

inline resource_delta delta(const std::string& surface_name = surface) {
    resource_delta d;
    d.surface = surface_name;
    return d;
}

// Opens the protected writers and fields, for tests that set up a state or
// check what the writers do.
class open_store : public retained_resource_store {
public:
    using retained_resource_store::apply_admission;
    using retained_resource_store::commit_admission;
    using retained_resource_store::put_key;
    using retained_resource_store::retained_resource_store;

    void set_revision(std::int32_t value) { revision = value; }
    std::shared_ptr<store_identity_token> identity() const { return identity_token; }
    store_running_totals& running_totals() { return totals; }
};

// A store whose state and counts a test can script through the virtual
// interface that the preflight reads them by.
class scripted_store : public open_store {
public:
    using open_store::open_store;
    std::optional<std::string> state;
    std::optional<std::int32_t> entries, owners, commands, payload, keys, owner_row;

    std::string state_name() const override { return state ? *state : open_store::state_name(); }
    std::int32_t entry_count() const override { return entries ? *entries : open_store::entry_count(); }
    std::int32_t owner_count() const override { return owners ? *owners : open_store::owner_count(); }
    std::int32_t command_total() const override { return commands ? *commands : open_store::command_total(); }
    std::int32_t payload_total() const override { return payload ? *payload : open_store::payload_total(); }
    std::int32_t index_key_count() const override { return keys ? *keys : open_store::index_key_count(); }
    std::int32_t find_owner_counted(owner_admission& admission, std::string owner_id) const override {
        const std::int32_t found = open_store::find_owner_counted(admission, std::move(owner_id));
        return owner_row ? *owner_row : found;
    }
};

}  // namespace orvo::test
