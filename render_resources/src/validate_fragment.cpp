// Validator of an owner fragment: identity, bounds, dependency signature,
// command count, command owners and the local transform and clip balance.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "orvo/render_resources/validation.h"
#include "orvo/runtime/message.h"
#include "validation_support.h"

namespace orvo {

namespace {

using detail::fill_id;

// Checks a fragment in steps, from its own fields to a walk over its commands, and returns at the
// first rule that fails. The order carries meaning: the id is bounded before it is put into a
// message, and both rectangles are bounded and nonempty before one is tested against the other.
// The command walk comes last, so it sees between 1 and 4096 commands, and its depths are locals
// that start at 0 for each fragment.
constexpr std::size_t max_owner_id_bytes = 128;
constexpr std::size_t max_fragment_commands = 4096;

// Right and bottom edges in 64 bits: the bounded geometry check keeps them in
// range already, but the sum must never be the place that overflows.
std::int64_t right_edge(const render_bounds& bounds) { return static_cast<std::int64_t>(bounds.x) + bounds.width; }

std::int64_t bottom_edge(const render_bounds& bounds) { return static_cast<std::int64_t>(bounds.y) + bounds.height; }

bool contains(const render_bounds& outer, const render_bounds& inner) {
    // Shared edges count as contained: ink at x 8 with width 22 and layout at x 10 with width 20
    // both end at 30, which passes.
    return outer.x <= inner.x && outer.y <= inner.y && right_edge(outer) >= right_edge(inner) &&
           bottom_edge(outer) >= bottom_edge(inner);
}

bool has_dependency_texts(const dependency_signature& signature) {
    return !signature.source.empty() && std::none_of(signature.keys.begin(), signature.keys.end(),
                                                     [](const std::string& key) { return key.empty(); });
}

// The command rules run in list order; the two depths are counted separately.
std::string check_commands(const owner_fragment& fragment) {
    // The dot keeps apart owners that merely begin alike: for owner "panel" the prefix is
    // "panel.", so "panel.title" is accepted and "panel2" is foreign.
    const std::string sub_owner_prefix = fill_id("{0}.", fragment.ownerId);
    int transform_depth = 0;
    int clip_depth = 0;
    for (const render_command& command : fragment.commands) {
        if (command.owner != fragment.ownerId && !has_prefix(command.owner, sub_owner_prefix)) {
            return format_message("fragment {0} contains foreign command owner {1}", {fragment.ownerId, command.owner});
        }
        // A command of another kind leaves both depths alone and isn't refused here.
        if (command.kind == "transformPush") {
            ++transform_depth;
        } else if (command.kind == "transformPop") {
            --transform_depth;
        } else if (command.kind == "clipPush") {
            ++clip_depth;
        } else if (command.kind == "clipPop") {
            --clip_depth;
        }
        // Tested after each command because the final balance can't show it: clipPop followed by
        // clipPush ends at 0 but reaches -1 on the way. A depth moves by one at a time, so it
        // can't skip past -1.
        if (transform_depth == -1 || clip_depth == -1) {
            return fill_id("fragment {0} contains an underflowing local stack", fragment.ownerId);
        }
    }
    // Underflow has already returned, so a nonzero depth means a push left open.
    if (transform_depth != 0 || clip_depth != 0) {
        return fill_id("fragment {0} must balance transform and clip state locally", fragment.ownerId);
    }
    return {};
}

}  // namespace

std::string validate_owner_fragment(const owner_fragment& fragment) {
    const std::string& owner = fragment.ownerId;
    // The size counts bytes, so 128 passes and 129 fails. The message leaves out the id, which may
    // be empty or too long.
    if (owner.empty() || owner.size() > max_owner_id_bytes || fragment.source.empty() || fragment.generation < 1) {
        return "retained owner fragment requires bounded identity, positive generation, and source";
    }
    const render_bounds& layout = fragment.layoutBounds;
    const render_bounds& ink = fragment.inkBounds;
    std::string geometry = check_bounded_geometry(layout, fill_id("fragment {0} layout bounds", owner));
    if (!geometry.empty()) {
        return geometry;
    }
    geometry = check_bounded_geometry(ink, fill_id("fragment {0} ink bounds", owner));
    if (!geometry.empty()) {
        return geometry;
    }
    // The geometry check lets a width or height of 0 through, so empty rectangles are refused
    // here.
    if (layout.width < 1 || layout.height < 1 || ink.width < 1 || ink.height < 1) {
        return fill_id("fragment {0} requires positive layout and ink bounds", owner);
    }
    if (!contains(ink, layout)) {
        return fill_id("fragment {0} ink bounds must contain its layout bounds", owner);
    }
    if (!has_dependency_texts(fragment.dependencySignature)) {
        return format_message(
            "fragment {0}: {1}",
            {owner, "retained fragment dependency signature requires five nonempty keys and a source"});
    }
    if (fragment.commands.empty() || fragment.commands.size() > max_fragment_commands) {
        // The 4096 in this text repeats max_fragment_commands and must change with it.
        return fill_id("fragment {0} requires 1..4096 commands", owner);
    }
    return check_commands(fragment);
}

}  // namespace orvo
