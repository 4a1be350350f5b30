// Construction, counts and totals, key lookups, row readers, the owner and
// command queries, close and the diagnostics line.
#include <cstddef>
#include <string>

#include "admission_lookup.h"
#include "apply_journal.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "saturating.h"
#include "store_keys.h"

namespace orvo {

namespace {

// Answers questions about the store and its staging, and holds two writers, put_key and
// close_store. Lookups build a key with the functions in store_keys.h, find its row through
// store_index and read that row from a column table, with -1 standing for a missing row on the
// way. The counted variants add probe steps to the caller's admission, which leaves the store's
// own probe total alone. Lookups that take a staging try it first; its rows are numbered on from
// the stored ones.
constexpr std::size_t surface_name_limit = 128;

// Turns a row outside the column into the caller's outside value, so the -1 of a failed lookup can
// be passed straight in.
std::int32_t column_at(const std::vector<std::int32_t>& column, std::int32_t row, std::int32_t outside) {
    if (row < 0 || static_cast<std::size_t>(row) >= column.size()) {
        return outside;
    }
    return column[static_cast<std::size_t>(row)];
}

// The unified row `row` of a kind: a stored record, a staged one, or a default
// record past both.
template <typename Record, typename Table>
Record unified_at(const Table& table, const std::vector<Record>& staged, std::int32_t row) {
    // With 5 stored and 2 staged records, rows 0 to 4 come from the table, rows 5 and 6 from
    // staged positions 0 and 1, and row 7 gives a default record. The subtraction below cannot
    // wrap, since it is reached only when r is at least table.rows().
    if (row < 0) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    if (r < table.rows()) {
        return table.record_at(row);
    }
    if (r - table.rows() < staged.size()) {
        return staged[r - table.rows()];
    }
    return {};
}

// The value of a resource key: the staging's first (counted there), else the
// store's (counted into the admission).
std::int32_t staged_or_stored(const retained_resource_store& store, owner_admission& admission,
                              admission_staging& staging, std::string key) {
    // The key is only read here and moved afterwards, because the store is searched only when the
    // staging has no row. That lets a later batch item see what an earlier one added.
    const std::int32_t row = find_index_key(staging.resource_keys, key);
    return row >= 0 ? row : store.find_key_counted(admission, std::move(key));
}

}  // namespace

// Each store makes its own identity token, which belongs_to compares by address, so two stores
// with the same surface name still refuse each other's tokens.
retained_resource_store::retained_resource_store(std::string surface_name)
    : identity_token(std::make_shared<store_identity_token>()),
      surface(std::move(surface_name)),
      store_state("open"),
      store_index(store_index_buckets) {
    // The limit is in bytes, not characters: 128 bytes are accepted, while 129 or an empty name
    // put the store in the invalid state. The name is kept and no exception is thrown for it.
    if (surface.empty() || surface.size() > surface_name_limit) {
        store_state = "invalid";
    }
}

retained_resource_store::~retained_resource_store() = default;

std::string retained_resource_store::surface_name() const { return surface; }
std::string retained_resource_store::state_name() const { return store_state; }
std::int32_t retained_resource_store::current_revision() const { return revision; }
std::int32_t retained_resource_store::owner_count() const { return detail::count_of(owner_table.rows()); }
std::int32_t retained_resource_store::command_total() const { return totals.commands; }
std::int32_t retained_resource_store::payload_total() const { return totals.payload; }
std::int32_t retained_resource_store::validation_total() const { return totals.validations; }
std::int32_t retained_resource_store::explicit_comparison_total() const { return totals.explicitComparisons; }
std::int32_t retained_resource_store::payload_comparison_total() const { return totals.payloadComparisons; }
std::int32_t retained_resource_store::admission_total() const { return totals.admissions; }
std::int32_t retained_resource_store::index_key_count() const {
    return detail::count_of(store_index.index().keys.size());
}
std::int32_t retained_resource_store::index_bucket_count() const { return store_index.index().bucket_count; }
std::int32_t retained_resource_store::index_probe_total() const { return store_index.index().probe_count; }
std::int32_t retained_resource_store::paint_count() const { return detail::count_of(paint_table.rows()); }
std::int32_t retained_resource_store::image_count() const { return detail::count_of(image_table.rows()); }
std::int32_t retained_resource_store::glyph_count() const { return detail::count_of(glyph_table.rows()); }
std::int32_t retained_resource_store::clip_count() const { return detail::count_of(clip_table.rows()); }
std::int32_t retained_resource_store::transform_count() const { return detail::count_of(transform_table.rows()); }

std::int32_t retained_resource_store::command_paint_row(std::int32_t command_row) const {
    return column_at(command_table.paintRow, command_row, -1);
}
std::int32_t retained_resource_store::command_image_row(std::int32_t command_row) const {
    return column_at(command_table.imageRow, command_row, -1);
}
std::int32_t retained_resource_store::command_glyph_row(std::int32_t command_row) const {
    return column_at(command_table.glyphRow, command_row, -1);
}
std::int32_t retained_resource_store::command_clip_row(std::int32_t command_row) const {
    return column_at(command_table.clipRow, command_row, -1);
}
std::int32_t retained_resource_store::command_transform_row(std::int32_t command_row) const {
    return column_at(command_table.transformRow, command_row, -1);
}
std::int32_t retained_resource_store::command_owner_row(std::int32_t command_row) const {
    return command_table.has_row(command_row) ? command_table.ownerRow[static_cast<std::size_t>(command_row)] : -1;
}

std::int32_t retained_resource_store::entry_count() const {
    // Widening the first operand makes the whole sum 64-bit before it is cut to 32 bits: two
    // counts of 2000000000 give 2147483647, not a negative number. Owners and commands aren't
    // included.
    return detail::saturated(static_cast<std::int64_t>(paint_count()) + image_count() + glyph_count() + clip_count() +
                             transform_count());
}

std::int32_t retained_resource_store::find_owner(std::string owner_id) const {
    return find_key(detail::binding_key(owner_id));
}

// Counts no probes, unlike find_key_counted. A key that its bucket doesn't hold gives node -1,
// which value_at turns into -1.
std::int32_t retained_resource_store::find_key(std::string key) const {
    return store_index.value_at(store_index.locate(key).node);
}

std::int32_t retained_resource_store::find_owner_counted(owner_admission& admission, std::string owner_id) const {
    return find_key_counted(admission, detail::binding_key(owner_id));
}

std::int32_t retained_resource_store::find_key_counted(owner_admission& admission, std::string key) const {
    const store_key_index::place place = store_index.locate(key);
    // The steps go to the admission because the store is const here.
    // commit_prepared_candidate_batch later adds the probes of its items to the store's total.
    admission.indexProbes = detail::saturating_add(admission.indexProbes, place.steps);
    return store_index.value_at(place.node);
}

// Adds a key or overwrites its value, counting the probe steps in the store either way. The place
// is valid only while the index is unchanged, so nothing may be inserted between locate and
// insert.
void retained_resource_store::put_key(std::string key, std::int32_t value) {
    const store_key_index::place place = store_index.locate(key);
    store_index.add_probes(place.steps);
    if (place.node < 0) {
        store_index.insert(place, std::move(key), value);
        return;
    }
    // The old value is noted with its node before set_value replaces it, as it could not be
    // recovered afterwards. A newly inserted key has no old value and has already returned above.
    if (active_journal_ != nullptr) {
        active_journal_->key_values.push_back({place.node, store_index.value_at(place.node)});
    }
    store_index.set_value(place.node, value);
}

std::int32_t retained_resource_store::find_paint(owner_admission& admission, admission_staging& staging,
                                                 std::string id) const {
    return staged_or_stored(*this, admission, staging, detail::paint_key(id));
}

std::int32_t retained_resource_store::find_image(owner_admission& admission, admission_staging& staging, std::string id,
                                                 std::int32_t generation) const {
    return staged_or_stored(*this, admission, staging, detail::image_generation_key(id, generation));
}

// Prefers an image staged earlier in the batch over the stored one. The result is 0 when neither
// has the id, or when the row found lies outside the images.
std::int32_t retained_resource_store::latest_image_generation(owner_admission& admission, admission_staging& staging,
                                                              std::string id) const {
    std::string key = detail::image_latest_key(id);
    const std::int32_t staged_row = find_index_key(staging.resource_keys, key);
    if (staged_row >= 0) {
        // Staged rows are unified rows, so the stored count is taken off to get a position in
        // staged_images: with 10 stored images, row 12 is position 2. The subtraction is signed
        // and 64-bit, so a row below the stored count comes out negative and is caught by the next
        // test.
        const std::int64_t position =
            static_cast<std::int64_t>(staged_row) - static_cast<std::int64_t>(image_table.rows());
        if (position < 0 || static_cast<std::size_t>(position) >= staging.staged_images.size()) {
            return 0;
        }
        return staging.staged_images[static_cast<std::size_t>(position)].generation;
    }
    const std::int32_t row = find_key_counted(admission, std::move(key));
    return row >= 0 ? column_at(image_table.generation, row, 0) : 0;
}

std::int32_t retained_resource_store::find_glyph(owner_admission& admission, admission_staging& staging,
                                                 std::string id) const {
    return staged_or_stored(*this, admission, staging, detail::glyph_key(id));
}

std::int32_t retained_resource_store::find_clip(owner_admission& admission, admission_staging& staging,
                                                std::string id) const {
    return staged_or_stored(*this, admission, staging, detail::clip_key(id));
}

std::int32_t retained_resource_store::find_transform(owner_admission& admission, admission_staging& staging,
                                                     std::string id) const {
    return staged_or_stored(*this, admission, staging, detail::transform_key(id));
}

// Accepts the rows that find_paint returns, stored or staged, and gives the record by value, so it
// doesn't change when the staging grows.
render_paint retained_resource_store::unified_paint_at(const admission_staging& staging, std::int32_t row) const {
    return unified_at(paint_table, staging.staged_paints, row);
}
render_image retained_resource_store::unified_image_at(const admission_staging& staging, std::int32_t row) const {
    return unified_at(image_table, staging.staged_images, row);
}
render_glyph_alpha retained_resource_store::unified_glyph_at(const admission_staging& staging, std::int32_t row) const {
    return unified_at(glyph_table, staging.staged_glyphs, row);
}
render_clip retained_resource_store::unified_clip_at(const admission_staging& staging, std::int32_t row) const {
    return unified_at(clip_table, staging.staged_clips, row);
}
render_transform retained_resource_store::unified_transform_at(const admission_staging& staging,
                                                               std::int32_t row) const {
    return unified_at(transform_table, staging.staged_transforms, row);
}

render_paint retained_resource_store::stored_paint_at(std::int32_t row) const { return paint_table.record_at(row); }
render_image retained_resource_store::stored_image_at(std::int32_t row) const { return image_table.record_at(row); }
render_glyph_alpha retained_resource_store::stored_glyph_at(std::int32_t row) const {
    return glyph_table.record_at(row);
}
render_clip retained_resource_store::stored_clip_at(std::int32_t row) const { return clip_table.record_at(row); }
render_transform retained_resource_store::stored_transform_at(std::int32_t row) const {
    return transform_table.record_at(row);
}

// An owner row that the table doesn't have gives generation 0, so a caller can't tell it from an
// owner stored with generation 0.
std::int32_t retained_resource_store::owner_generation(std::int32_t owner_row) const {
    return owner_table.has_row(owner_row) ? owner_table.generation[static_cast<std::size_t>(owner_row)] : 0;
}

namespace {

// The command row of an owner's command at `position`, or -1 outside its range.
std::int32_t owner_command(const owner_columns& owners, std::int32_t owner_row, std::int32_t position) {
    if (!owners.has_row(owner_row) || position < 0) {
        return -1;
    }
    const auto o = static_cast<std::size_t>(owner_row);
    // An owner's commands sit in consecutive rows from firstCommandRow. With first row 20 and 3
    // commands, position 2 gives row 22 and position 3 gives -1, so a position doesn't run on past
    // the owner's own commands.
    if (position >= owners.commandCount[o]) {
        return -1;
    }
    return detail::saturated(static_cast<std::int64_t>(owners.firstCommandRow[o]) + position);
}

}  // namespace

// Goes from owner and position to a command row, then from that to the paint row. A -1 from
// owner_command passes through column_at and comes out as -1 again.
std::int32_t retained_resource_store::owner_command_paint_row(std::int32_t owner_row, std::int32_t position) const {
    return column_at(command_table.paintRow, owner_command(owner_table, owner_row, position), -1);
}
std::int32_t retained_resource_store::owner_command_image_row(std::int32_t owner_row, std::int32_t position) const {
    return column_at(command_table.imageRow, owner_command(owner_table, owner_row, position), -1);
}
std::int32_t retained_resource_store::owner_command_glyph_row(std::int32_t owner_row, std::int32_t position) const {
    return column_at(command_table.glyphRow, owner_command(owner_table, owner_row, position), -1);
}
std::int32_t retained_resource_store::owner_command_clip_row(std::int32_t owner_row, std::int32_t position) const {
    return column_at(command_table.clipRow, owner_command(owner_table, owner_row, position), -1);
}
std::int32_t retained_resource_store::owner_command_transform_row(std::int32_t owner_row, std::int32_t position) const {
    return column_at(command_table.transformRow, owner_command(owner_table, owner_row, position), -1);
}

std::int32_t retained_resource_store::owner_of_command(render_command command) const {
    const std::int32_t row = find_command(std::move(command));
    return row < 0 ? -1 : command_owner_row(row);
}

// Picks the row by sequence number alone, then compares the signature, so a command that reuses a
// sequence with a different signature isn't taken for the stored one. No other row is tried after
// a mismatch.
std::int32_t retained_resource_store::find_command(render_command command) const {
    const std::int32_t row = find_key(detail::command_sequence_key(command.sequence));
    // An unknown sequence gives row -1, so this test must come before the columns are indexed.
    if (!command_table.has_row(row)) {
        return -1;
    }
    const auto r = static_cast<std::size_t>(row);
    if (command_table.sequence[r] != command.sequence || command_table.signature[r] != command_signature(command)) {
        return -1;
    }
    return row;
}

bool retained_resource_store::close_store() {
    // Closing again changes nothing, so the revision moves at most once through closing.
    if (store_state == "closed") {
        return true;
    }
    // The index holds row numbers into these tables, so both are emptied together; a key left
    // behind would lead to a row that is gone.
    paint_table.clear();
    image_table.clear();
    glyph_table.clear();
    clip_table.clear();
    transform_table.clear();
    owner_table.clear();
    command_table.clear();
    store_index.clear();
    // Only the totals of what the store holds go back to 0. Validations, comparisons, admissions
    // and the index's probe count keep their values after the close.
    totals.commands = 0;
    totals.payload = 0;
    store_state = "closed";
    // An exhausted revision cannot move; no token can be accepted at it anyway.
    if (revision < detail::int32_max) {
        // Tokens and batches prepared at the revision before the close no longer match, so the
        // commit functions refuse them as stale.
        revision += 1;
    }
    return true;
}

std::string retained_resource_store::store_diagnostics() const {
    // Values are filled in by position, so their order has to follow the placeholders in
    // store_diagnostics_line.
    return format_message(
        store_diagnostics_line,
        {surface_name(), state_name(), std::to_string(current_revision()), std::to_string(entry_count()),
         std::to_string(owner_count()), std::to_string(command_total()), std::to_string(payload_total()),
         std::to_string(validation_total()), std::to_string(explicit_comparison_total()),
         std::to_string(payload_comparison_total()), std::to_string(admission_total())});
}

}  // namespace orvo
