// Writing an accepted admission into the tables and keys: the row writers,
// apply_admission, and the journal that takes an interrupted apply back.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "apply_journal.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "saturating.h"
#include "store_keys.h"

namespace orvo {

// Writes an accepted admission into the column tables, the key index and the totals, completely or
// not at all. apply_admission does its writing inside all_or_nothing, which notes the row counts,
// key count, probe count and totals beforehand and passes them to roll_back if a write throws.
// Appended rows are undone by truncation, but overwritten cells are not, so their old values must
// go into the active journal before they change. The row writers read the next row number before
// appending, because the count moves on with the append.
void retained_resource_store::append_paint_row(render_paint paint) {
    const std::int32_t row = detail::count_of(paint_table.rows());
    paint_table.append(paint);
    put_key(detail::paint_key(paint.id), row);
}

void retained_resource_store::append_image_row(render_image image) {
    const std::int32_t row = detail::count_of(image_table.rows());
    image_table.append(image);
    // An image gets two keys: this one includes the generation, while the next leaves it out and
    // is therefore shared by all generations of the id.
    put_key(detail::image_generation_key(image.id, image.generation), row);
    put_key(detail::image_latest_key(image.id), row);
}

void retained_resource_store::append_glyph_row(render_glyph_alpha glyph) {
    const std::int32_t row = detail::count_of(glyph_table.rows());
    glyph_table.append(glyph);
    put_key(detail::glyph_key(glyph.id), row);
}

void retained_resource_store::append_clip_row(render_clip clip) {
    const std::int32_t row = detail::count_of(clip_table.rows());
    clip_table.append(clip);
    put_key(detail::clip_key(clip.id), row);
}

void retained_resource_store::append_transform_row(render_transform transform) {
    const std::int32_t row = detail::count_of(transform_table.rows());
    transform_table.append(transform);
    put_key(detail::transform_key(transform.id), row);
}

void retained_resource_store::append_command_row(std::int32_t owner_row, render_command command, std::int32_t paint_row,
                                                 std::int32_t image_row, std::int32_t glyph_row, std::int32_t clip_row,
                                                 std::int32_t transform_row) {
    command_columns& c = command_table;
    c.sequence.push_back(command.sequence);
    c.ownerRow.push_back(owner_row);
    // The signature is computed from the whole command, so it must come before kind and resourceId
    // are moved out of it.
    c.signature.push_back(command_signature(command));
    c.kind.push_back(std::move(command.kind));
    c.resourceId.push_back(std::move(command.resourceId));
    c.imageGeneration.push_back(command.imageGeneration);
    c.paintRow.push_back(paint_row);
    c.imageRow.push_back(image_row);
    c.glyphRow.push_back(glyph_row);
    c.clipRow.push_back(clip_row);
    c.transformRow.push_back(transform_row);
}

void retained_resource_store::replace_command_row(std::int32_t command_row, render_command command,
                                                  std::int32_t paint_row, std::int32_t image_row,
                                                  std::int32_t glyph_row, std::int32_t clip_row,
                                                  std::int32_t transform_row) {
    command_columns& c = command_table;
    // A row outside the table is skipped without an error and without a journal entry.
    if (!c.has_row(command_row)) {
        return;
    }
    const auto r = static_cast<std::size_t>(command_row);
    // Building the signature can allocate, so it is done before any cell changes, and also before
    // the command's texts are swapped away.
    std::string signature = command_signature(command);
    // The old cells are copied while they are still intact. If this push throws, the row has not
    // been touched yet.
    if (active_journal_ != nullptr) {
        active_journal_->commands.push_back(
            {command_row,
             c.sequence[r],
             c.signature[r],
             c.kind[r],
             c.resourceId[r],
             c.imageGeneration[r],
             {c.paintRow[r], c.imageRow[r], c.glyphRow[r], c.clipRow[r], c.transformRow[r]}});
    }
    // Nothing below allocates, so the row changes completely or not at all.
    c.sequence[r] = command.sequence;
    // The swap leaves the old text in the local string, which is freed when the function returns.
    c.signature[r].swap(signature);
    c.kind[r].swap(command.kind);
    c.resourceId[r].swap(command.resourceId);
    c.imageGeneration[r] = command.imageGeneration;
    c.paintRow[r] = paint_row;
    c.imageRow[r] = image_row;
    c.glyphRow[r] = glyph_row;
    c.clipRow[r] = clip_row;
    c.transformRow[r] = transform_row;
}

// With bind true the owner gets a new row and a fresh block of command rows. With bind false the
// existing owner's row and its command rows are overwritten in place.
void retained_resource_store::apply_admission(owner_admission admission, bool bind) {
    all_or_nothing([&] {
        // An image counts twice because append_image_row puts two keys; a binding adds one key for
        // the owner and one per command. For 3 paints, 2 images and a binding of 4 commands this
        // is 3 + 4 + 1 + 4 = 12.
        store_index.reserve(admission.paints.size() + 2 * admission.images.size() + admission.glyphs.size() +
                            admission.clips.size() + admission.transforms.size() +
                            (bind ? 1 + admission.ownerBinding.commands.size() : 0));
        // Records are appended in list order and before any command row, so that the resource rows
        // named by the binding exist by the time commands refer to them.
        for (const render_paint& paint : admission.paints) {
            append_paint_row(paint);
        }
        for (const render_image& image : admission.images) {
            append_image_row(image);
            // Only images and glyphs add to the payload total, each with its own size field.
            totals.payload = detail::saturating_add(totals.payload, image.sizeBytes);
        }
        for (const render_glyph_alpha& glyph : admission.glyphs) {
            append_glyph_row(glyph);
            totals.payload = detail::saturating_add(totals.payload, glyph.byteSize);
        }
        for (const render_clip& clip : admission.clips) {
            append_clip_row(clip);
        }
        for (const render_transform& transform : admission.transforms) {
            append_transform_row(transform);
        }

        const owner_binding& binding = admission.ownerBinding;
        const std::size_t count = binding.commands.size();
        // A row per command from each list; a list cut short gives -1.
        const auto row_of = [](const std::vector<std::int32_t>& rows, std::size_t i) {
            return i < rows.size() ? rows[i] : -1;
        };
        if (bind) {
            const std::int32_t owner_row = detail::count_of(owner_table.rows());
            // Read before the first command is appended. The loop below appends without a gap, so
            // the first row and the count describe the owner's whole block.
            const std::int32_t first_command_row = detail::count_of(command_table.rows());
            owner_table.ownerId.push_back(binding.ownerId);
            put_key(detail::binding_key(binding.ownerId), owner_row);
            owner_table.generation.push_back(binding.generation);
            owner_table.firstSequence.push_back(binding.firstSequence);
            owner_table.lastSequence.push_back(binding.lastSequence);
            owner_table.firstCommandRow.push_back(first_command_row);
            owner_table.commandCount.push_back(detail::count_of(count));
            for (std::size_t i = 0; i < count; ++i) {
                const std::int32_t command_row = detail::count_of(command_table.rows());
                // The binding is const, so the command is copied into the call and its sequence
                // can still be read for the key below.
                append_command_row(owner_row, binding.commands[i], row_of(binding.paintRows, i),
                                   row_of(binding.imageRows, i), row_of(binding.glyphRows, i),
                                   row_of(binding.clipRows, i), row_of(binding.transformRows, i));
                put_key(detail::command_sequence_key(binding.commands[i].sequence), command_row);
            }
            totals.commands = detail::saturating_add(totals.commands, static_cast<std::int64_t>(count));
            // This leaves only the lambda; all_or_nothing then clears the journal pointer as after
            // any successful write.
            return;
        }

        const std::int32_t owner_row = find_owner(binding.ownerId);
        if (!owner_table.has_row(owner_row)) {
            return;
        }
        const auto o = static_cast<std::size_t>(owner_row);
        const std::int32_t first_command_row = owner_table.firstCommandRow[o];
        const std::int32_t old_count = owner_table.commandCount[o];
        // all_or_nothing has set the journal before it runs this lambda, so the pointer needs no
        // check. The old values are saved ahead of the four assignments below.
        active_journal_->owners.push_back({owner_row, owner_table.generation[o], owner_table.firstSequence[o],
                                           owner_table.lastSequence[o], old_count});
        owner_table.generation[o] = binding.generation;
        owner_table.firstSequence[o] = binding.firstSequence;
        owner_table.lastSequence[o] = binding.lastSequence;
        owner_table.commandCount[o] = detail::count_of(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The commands go over the owner's block from its first row: a first row of 20 and 3
            // commands rewrite rows 20, 21 and 22.
            replace_command_row(
                detail::saturated(static_cast<std::int64_t>(first_command_row) + static_cast<std::int64_t>(i)),
                binding.commands[i], row_of(binding.paintRows, i), row_of(binding.imageRows, i),
                row_of(binding.glyphRows, i), row_of(binding.clipRows, i), row_of(binding.transformRows, i));
        }
        // Swaps the owner's old share for the new one in 64 bits. A total of 50 with 4 old and 3
        // new commands becomes 49, and the result is kept from going below 0.
        totals.commands = detail::saturated(std::max<std::int64_t>(
            0, static_cast<std::int64_t>(totals.commands) - old_count + static_cast<std::int64_t>(count)));
    });
}

void retained_resource_store::all_or_nothing(const std::function<void()>& writes) {
    // A nested call joins the outer journal. Its exception passes up to the outer call, which then
    // takes back the writes of both.
    if (active_journal_ != nullptr) {
        writes();
        return;
    }
    detail::apply_journal journal;
    // The counts have to be taken before the first write, as they are the lengths that roll_back
    // cuts back to.
    journal.paint_rows = paint_table.rows();
    journal.image_rows = image_table.rows();
    journal.glyph_rows = glyph_table.rows();
    journal.clip_rows = clip_table.rows();
    journal.transform_rows = transform_table.rows();
    journal.owner_rows = owner_table.rows();
    journal.command_rows = command_table.rows();
    journal.index_keys = store_index.index().keys.size();
    journal.index_probes = store_index.index().probe_count;
    journal.totals = totals;
    // The pointer refers to a local variable, so it must be cleared on both ways out of this
    // function.
    active_journal_ = &journal;
    try {
        writes();
    } catch (...) {
        // Cleared first, so that the journal is no longer active while it is being played back.
        // The caller then receives the original exception.
        active_journal_ = nullptr;
        roll_back(journal);
        throw;
    }
    active_journal_ = nullptr;
}

// Nothing here allocates: the journal's texts are swapped back.
void retained_resource_store::roll_back(detail::apply_journal& journal) {
    // Newest entries go first, so the oldest saved value is written last. If a row's sequence went
    // from 5 to 6 to 7, this restores 6 and then 5.
    for (auto entry = journal.commands.rbegin(); entry != journal.commands.rend(); ++entry) {
        if (!command_table.has_row(entry->row)) {
            continue;
        }
        command_columns& c = command_table;
        const auto r = static_cast<std::size_t>(entry->row);
        c.sequence[r] = entry->sequence;
        c.signature[r].swap(entry->signature);
        c.kind[r].swap(entry->kind);
        c.resourceId[r].swap(entry->resourceId);
        c.imageGeneration[r] = entry->imageGeneration;
        c.paintRow[r] = entry->resources.paint;
        c.imageRow[r] = entry->resources.image;
        c.glyphRow[r] = entry->resources.glyph;
        c.clipRow[r] = entry->resources.clip;
        c.transformRow[r] = entry->resources.transform;
    }
    for (auto entry = journal.owners.rbegin(); entry != journal.owners.rend(); ++entry) {
        if (!owner_table.has_row(entry->row)) {
            continue;
        }
        const auto o = static_cast<std::size_t>(entry->row);
        owner_table.generation[o] = entry->generation;
        owner_table.firstSequence[o] = entry->firstSequence;
        owner_table.lastSequence[o] = entry->lastSequence;
        owner_table.commandCount[o] = entry->commandCount;
    }
    // Old key values are put back while their nodes still exist; the index is cut back only
    // further down.
    for (auto entry = journal.key_values.rbegin(); entry != journal.key_values.rend(); ++entry) {
        store_index.set_value(entry->node, entry->value);
    }
    // Cutting each table to its noted length drops the appended rows, while the older rows have
    // already had their cells restored above.
    paint_table.truncate(journal.paint_rows);
    image_table.truncate(journal.image_rows);
    glyph_table.truncate(journal.glyph_rows);
    clip_table.truncate(journal.clip_rows);
    transform_table.truncate(journal.transform_rows);
    owner_table.truncate(journal.owner_rows);
    command_table.truncate(journal.command_rows);
    store_index.truncate(journal.index_keys);
    // The probe count is restored as well, so a failed apply does not show in the store's counts.
    store_index.set_probe_count(journal.index_probes);
    totals = journal.totals;
}

}  // namespace orvo
