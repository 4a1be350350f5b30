// The admission preflight: the checks of store, revision, surface, fragment,
// binding and delta, the admission of every delta record, the limits, and the
// resolution of every command's references. It changes nothing in the store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "admission_lookup.h"
#include "orvo/render_resources/validation.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "preparation_checks.h"
#include "saturating.h"
#include "store_keys.h"

namespace orvo {

namespace {

// Builds an owner_admission step by step and stops at the first refusal, returning the admission
// with the message and whatever it had counted so far. The cheap checks of state, surface and
// fragment come first, then the bind or update rules, then the delta's records. The limits follow
// the records because only then is it known how many are new, and the references are resolved
// last, against both the admission and the staging. A single preflight brings a fresh staging,
// while a batch passes one staging through all its items.
constexpr std::int32_t delta_entry_limit = 65536;
constexpr std::int64_t entry_limit = 65536;
constexpr std::int64_t command_limit = 65536;
constexpr std::int64_t payload_limit = 67108864;
constexpr std::int32_t owner_limit = 4096;
constexpr std::int64_t index_node_limit = 200704;

// Makes a preflight's side indexes the store's own while it runs, and puts
// back whatever was there before (a preflight run from inside another).
class lookup_scope {
public:
    lookup_scope(detail::admission_lookup*& active, detail::admission_lookup& lookup)
        : active_(active), previous_(active) {
        // The active pointer is held by reference, so this changes the store's own member and not
        // a copy.
        active_ = &lookup;
    }
    // Runs on every return and on an exception, so the store is not left pointing at a lookup that
    // ended with its preflight.
    ~lookup_scope() { active_ = previous_; }
    lookup_scope(const lookup_scope&) = delete;
    lookup_scope& operator=(const lookup_scope&) = delete;

private:
    detail::admission_lookup*& active_;
    detail::admission_lookup* previous_;
};

std::string owner_message(const std::string& message_template, const std::string& owner_id,
                          std::vector<std::string> more = {}) {
    // The owner id becomes {0}, so the extra values start at {1} in the template.
    more.insert(more.begin(), owner_id);
    return format_message(message_template, more);
}

// Counts what the admission would add, which can be less than the delta holds, since the admitted
// records may be only some of the delta's.
std::int64_t new_record_count(const owner_admission& admission) {
    return static_cast<std::int64_t>(admission.paints.size()) + static_cast<std::int64_t>(admission.images.size()) +
           static_cast<std::int64_t>(admission.glyphs.size()) + static_cast<std::int64_t>(admission.clips.size()) +
           static_cast<std::int64_t>(admission.transforms.size());
}

std::int64_t staged_record_count(const admission_staging& staging) {
    return static_cast<std::int64_t>(staging.staged_paints.size()) +
           static_cast<std::int64_t>(staging.staged_images.size()) +
           static_cast<std::int64_t>(staging.staged_glyphs.size()) +
           static_cast<std::int64_t>(staging.staged_clips.size()) +
           static_cast<std::int64_t>(staging.staged_transforms.size());
}

// Only images and glyphs carry payload. The sum is 64 bits wide, so many large records cannot
// overflow it before the limit is tested.
std::int64_t new_payload_bytes(const owner_admission& admission) {
    std::int64_t bytes = 0;
    for (const render_image& image : admission.images) {
        bytes += image.sizeBytes;
    }
    for (const render_glyph_alpha& glyph : admission.glyphs) {
        bytes += glyph.byteSize;
    }
    return bytes;
}

}  // namespace

owner_admission retained_resource_store::prepare_admission(owner_fragment fragment, resource_delta delta,
                                                           std::int32_t expected_revision, bool bind) const {
    // Nothing is staged here by other items, so one bucket is enough.
    admission_staging staging(1);
    return prepare_admission_staged(std::move(fragment), std::move(delta), expected_revision, bind, staging);
}

owner_admission retained_resource_store::prepare_admission_staged(owner_fragment fragment, resource_delta delta,
                                                                  std::int32_t expected_revision, bool bind,
                                                                  admission_staging& staging) const {
    owner_admission admission = initial_admission(fragment.ownerId, fragment.generation);
    detail::admission_lookup lookup(admission);
    // Declared after the lookup and therefore destroyed before it: the previous pointer is back in
    // place before the lookup itself goes away.
    const lookup_scope scope(active_lookup_, lookup);
    const std::string& owner_id = fragment.ownerId;
    // The admission as it stands, with the refusal's message.
    const auto refuse = [&admission](std::string message) -> owner_admission&& {
        admission.message = std::move(message);
        // The reference names the local admission; the return statement that calls this moves it
        // into the result before the local ends.
        return std::move(admission);
    };

    std::string unprepared = detail::preparation_refusal(state_name(), current_revision(), expected_revision);
    if (!unprepared.empty()) {
        return refuse(std::move(unprepared));
    }
    if (delta.surface != surface_name()) {
        return refuse("retained resource delta surface does not match store");
    }
    std::string invalid = validate_owner_fragment(fragment);
    if (!invalid.empty()) {
        return refuse(std::move(invalid));
    }

    const std::int32_t found_owner = find_owner_counted(admission, owner_id);
    // An update reads the owner's row, so only a row of the table binds it.
    const std::int32_t owner_row = owner_table.has_row(found_owner) ? found_owner : -1;
    const std::vector<render_command>& commands = fragment.commands;
    // front and back need at least one command, so this must stay behind the validation of the
    // fragment.
    const std::int32_t first = commands.front().sequence;
    const std::int32_t last = commands.back().sequence;

    if (bind) {
        // Any index found refuses a bind, even one without a row in the table, while an update
        // needs the row itself.
        if (found_owner >= 0) {
            return refuse(owner_message("retained resource owner {0} is already bound", owner_id));
        }
        for (std::size_t row = 0; row < owner_table.rows(); ++row) {
            // Both ranges include their ends. Against an owner holding 10 to 19, a fragment of 19
            // to 25 overlaps, as 19 <= 19 and 25 >= 10, while 20 to 25 does not.
            if (first <= owner_table.lastSequence[row] && last >= owner_table.firstSequence[row]) {
                return refuse(owner_message("retained resource owner {0} command range overlaps {1}", owner_id,
                                            {owner_table.ownerId[row]}));
            }
        }
        // The range test looks only at the first and the last command: a
        // sequence in between that another owner holds, or that the fragment
        // repeats, would overwrite that command's key.
        std::unordered_set<std::int32_t> own_sequences;
        // For example, sequences 1, 50, 3 give the range 1 to 3 and pass the test above next to an
        // owner holding 40 to 60; the lookup of 50 finds that owner here.
        for (const render_command& command : commands) {
            const std::int32_t held = find_key(detail::command_sequence_key(command.sequence));
            const std::int32_t holder = held >= 0 ? command_owner_row(held) : -1;
            if (owner_table.has_row(holder)) {
                return refuse(owner_message("retained resource owner {0} command range overlaps {1}", owner_id,
                                            {owner_table.ownerId[static_cast<std::size_t>(holder)]}));
            }
            if (!own_sequences.insert(command.sequence).second) {
                return refuse(owner_message("retained resource owner {0} repeats command sequence {1}", owner_id,
                                            {std::to_string(command.sequence)}));
            }
        }
    } else {
        if (owner_row < 0) {
            return refuse(owner_message("retained resource owner {0} requires an initial binding", owner_id));
        }
        const auto o = static_cast<std::size_t>(owner_row);
        // An equal generation is refused too: an owner at generation 5 needs 6 or more.
        if (owner_table.generation[o] >= fragment.generation) {
            return refuse(owner_message("retained resource owner {0} requires a newer fragment generation", owner_id));
        }
        const std::string range_message = "retained resource owner {0} must preserve its exact command range";
        // The count must match before the rows are compared one by one; otherwise a shorter
        // fragment that agrees with the first rows would pass.
        if (static_cast<std::int64_t>(commands.size()) != owner_table.commandCount[o]) {
            return refuse(owner_message(range_message, owner_id));
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const render_command& command = commands[i];
            // An owner's commands lie in consecutive rows, so command i is compared with the row i
            // places after the first. The sum is made in 64 bits and tested against the table
            // before it is used as an index.
            const std::int64_t row =
                static_cast<std::int64_t>(owner_table.firstCommandRow[o]) + static_cast<std::int64_t>(i);
            if (row < 0 || static_cast<std::size_t>(row) >= command_table.rows() ||
                command.sequence != command_table.sequence[static_cast<std::size_t>(row)]) {
                return refuse(owner_message(range_message, owner_id));
            }
            const auto r = static_cast<std::size_t>(row);
            // Only the same image on the same command is held to its generation: going from 3 to 2
            // is refused, while staying at 3 or switching to another resource id is not.
            if (command.kind == "image" && command_table.kind[r] == "image" &&
                command.resourceId == command_table.resourceId[r] &&
                command.imageGeneration < command_table.imageGeneration[r]) {
                return refuse(owner_message(
                    "retained resource owner {0} image {1} generation regressed from {2} to {3}", owner_id,
                    {command.resourceId, std::to_string(command_table.imageGeneration[r]),
                     std::to_string(command.imageGeneration)}));
            }
        }
    }

    // Tested ahead of the reserves below, so an oversized delta is turned away before memory is
    // set aside for its records.
    if (delta_entry_count(delta) > delta_entry_limit) {
        return refuse("retained resource delta exceeds 65536 entries");
    }

    // Must see the delta while it is whole, as the loops below move its records out.
    lookup.expect(delta);
    admission.paints.reserve(delta.paints.size());
    admission.images.reserve(delta.images.size());
    admission.glyphs.reserve(delta.glyphs.size());
    admission.clips.reserve(delta.clips.size());
    admission.transforms.reserve(delta.transforms.size());
    // Records are admitted in the delta's order, and later changes must keep that:
    // rebuild_admission of the prepared token finds the admitted records again by walking the
    // delta and the admitted signatures side by side. When a record is refused, the admission is
    // returned as it stands, without going through refuse.
    for (render_paint& paint : delta.paints) {
        if (!admit_paint(admission, staging, std::move(paint))) {
            return admission;
        }
    }
    for (render_image& image : delta.images) {
        if (!admit_image(admission, staging, std::move(image))) {
            return admission;
        }
    }
    for (render_glyph_alpha& glyph : delta.glyphs) {
        if (!admit_glyph(admission, staging, std::move(glyph))) {
            return admission;
        }
    }
    for (render_clip& clip : delta.clips) {
        if (!admit_clip(admission, staging, std::move(clip))) {
            return admission;
        }
    }
    for (render_transform& transform : delta.transforms) {
        if (!admit_transform(admission, staging, std::move(transform))) {
            return admission;
        }
    }

    // An update replaces its owner's commands, so the old ones are taken out of the total before
    // the new ones are added: a store of 100 commands stays at 100 when an owner of 10 is updated.
    // A bind has none to take out.
    const std::int64_t old_commands =
        owner_row >= 0 ? owner_table.commandCount[static_cast<std::size_t>(owner_row)] : 0;
    const auto command_count = static_cast<std::int64_t>(commands.size());
    // Stored, staged and new records share one limit: 65530 stored, 4 staged and 3 new make 65537
    // and are refused.
    const std::int64_t entries =
        static_cast<std::int64_t>(entry_count()) + staged_record_count(staging) + new_record_count(admission);
    const std::int64_t total_commands = static_cast<std::int64_t>(command_total()) - old_commands + command_count;
    const std::int64_t payload =
        static_cast<std::int64_t>(staging.staged_payload_bytes) + payload_total() + new_payload_bytes(admission);
    // Reaching a limit exactly is allowed; only going past it is refused.
    if (entries > entry_limit || total_commands > command_limit || payload > payload_limit) {
        return refuse("retained resource store exceeds 65536 entries/commands or 64 MiB");
    }
    // Only a bind adds an owner. With 4095 present the next one is accepted, with 4096 it is
    // refused.
    if (bind && owner_count() > owner_limit - 1) {
        return refuse("retained resource store exceeds 4096 owners");
    }
    // Each new record takes one index node and an image a second one. A bind adds a node for the
    // owner and one per command; an update adds neither, as its owner and sequences are already
    // bound. Binding 10 commands with 3 paints and 2 images takes 5 + 2 + 1 + 10 = 18.
    const std::int64_t nodes = static_cast<std::int64_t>(index_key_count()) + staging.staged_index_nodes +
                               new_record_count(admission) + static_cast<std::int64_t>(admission.images.size()) +
                               (bind ? 1 + command_count : 0);
    if (nodes > index_node_limit) {
        return refuse("retained resource store exceeds 200704 index nodes");
    }

    owner_binding& binding = admission.ownerBinding;
    binding.firstSequence = first;
    binding.lastSequence = last;
    for (const render_command& command : commands) {
        // In the binding, -1 means that the command names no such record. A name that cannot be
        // resolved never gets that far, because it refuses the whole admission.
        std::int32_t paint_row = -1;
        if (!command.paintId.empty()) {
            paint_row = resolve_paint(admission, staging, command.paintId);
            if (paint_row < 0) {
                return refuse(owner_message("retained resource owner {0} references missing paint {1}", owner_id,
                                            {command.paintId}));
            }
        }
        std::int32_t image_row = -1;
        if (command.kind == "image") {
            // An image is looked up by id and generation together, so holding another generation
            // of the same id does not satisfy the command.
            image_row = resolve_image(admission, staging, command.resourceId, command.imageGeneration);
            if (image_row < 0) {
                return refuse(owner_message("retained resource owner {0} references missing image {1}@{2}", owner_id,
                                            {command.resourceId, std::to_string(command.imageGeneration)}));
            }
        }
        std::int32_t glyph_row = -1;
        // A command that skips glyph resolution is accepted with glyph row -1, whether or not the
        // glyph is held.
        if (command.kind == "glyphAlpha" && !command.skipGlyphResolution) {
            glyph_row = resolve_glyph(admission, staging, command.resourceId);
            if (glyph_row < 0) {
                return refuse(owner_message("retained resource owner {0} references missing glyph {1}", owner_id,
                                            {command.resourceId}));
            }
        }
        std::int32_t clip_row = -1;
        if (!command.clipId.empty()) {
            clip_row = resolve_clip(admission, staging, command.clipId);
            if (clip_row < 0) {
                return refuse(owner_message("retained resource owner {0} references missing clip {1}", owner_id,
                                            {command.clipId}));
            }
        }
        // "identity" names the built-in identity transform: no record, no lookup.
        std::int32_t transform_row = -1;
        if (!command.transformId.empty() && command.transformId != "identity") {
            transform_row = resolve_transform(admission, staging, command.transformId);
            if (transform_row < 0) {
                return refuse(owner_message("retained resource owner {0} references missing transform {1}", owner_id,
                                            {command.transformId}));
            }
        }
        // The six lists are parallel: entry i of each row list belongs to command i, so all of
        // them grow together, and only once every reference of the command is resolved.
        binding.commands.push_back(command);
        binding.paintRows.push_back(paint_row);
        binding.imageRows.push_back(image_row);
        binding.glyphRows.push_back(glyph_row);
        binding.clipRows.push_back(clip_row);
        binding.transformRows.push_back(transform_row);
    }

    // Set only here, after the last check, so an accepted admission always has a complete binding.
    admission.ok = true;
    admission.message = "ok";
    return admission;
}

}  // namespace orvo
