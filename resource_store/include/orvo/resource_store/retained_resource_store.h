// The retained resource store of one render surface: column tables of the
// admitted paints, images, glyph alpha masks, clips and transforms, of the bound
// owners and of their commands, all found through one key index of 8192
// buckets; a state, a revision raised by every commit, six running totals and
// an identity token that ties prepared tokens to this store.
//
// Every operation is virtual and the store calls its own operations through
// that interface, so a derived store can stand in for any of them. Rejected
// input is refused with a value, never an exception. The writers (put_key, the
// row writers, apply_admission, commit_admission) skip every check and are
// reachable only through the one-step operations, which run the preflight
// first, and the commits of prepared tokens, which check their tokens first.
//
// One thread at a time: even lookups write (probe counters).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/resource_store/admission_staging.h"
#include "orvo/resource_store/prepared_admission.h"
#include "orvo/resource_store/prepared_candidate_batch.h"
#include "orvo/resource_store/store_key_index.h"
#include "orvo/resource_store/store_operation_result.h"
#include "orvo/resource_store/store_tables.h"

namespace orvo {

// An empty object whose identity alone matters: prepared tokens hold a shared
// pointer to the one of the store that prepared them.
struct store_identity_token {
    virtual ~store_identity_token() = default;
};

inline constexpr std::int32_t store_index_buckets = 8192;

// The template of store_diagnostics: surface, state, revision, entries, owners,
// then the command, payload, validation, explicit comparison, payload
// comparison and admission totals. Refusals appear only in operation results.
inline constexpr std::string_view store_diagnostics_line =
    "retained-resource-store-v1: surface={0}; state={1}; revision={2}; entries={3}; owners={4}; commands={5}; "
    "payload={6}; validations={7}; explicit-comparisons={8}; payload-comparisons={9}; admissions={10}; "
    "rejections=operation-results-only";

// The six running totals, in the order the store reports them.
struct store_running_totals {
    std::int32_t commands = 0;  // of all bound owners
    std::int32_t payload = 0;   // sizeBytes of the image rows + byteSize of the glyph rows
    std::int32_t validations = 0;
    std::int32_t explicitComparisons = 0;
    std::int32_t payloadComparisons = 0;
    std::int32_t admissions = 0;
};

namespace detail {
class admission_lookup;
struct apply_journal;
}  // namespace detail

class retained_resource_store {
public:
    // "open" for a surface name of 1 to 128 bytes, "invalid" otherwise.
    explicit retained_resource_store(std::string surface_name);
    retained_resource_store(const retained_resource_store&) = delete;
    retained_resource_store& operator=(const retained_resource_store&) = delete;

    virtual ~retained_resource_store();

    virtual std::string surface_name() const;
    virtual std::string state_name() const;
    virtual std::int32_t current_revision() const;
    virtual std::int32_t owner_count() const;
    virtual std::int32_t command_total() const;
    virtual std::int32_t payload_total() const;
    virtual std::int32_t validation_total() const;
    virtual std::int32_t explicit_comparison_total() const;
    virtual std::int32_t payload_comparison_total() const;
    virtual std::int32_t admission_total() const;
    virtual std::int32_t index_key_count() const;
    virtual std::int32_t index_bucket_count() const;
    virtual std::int32_t index_probe_total() const;
    virtual std::int32_t paint_count() const;
    virtual std::int32_t image_count() const;
    virtual std::int32_t glyph_count() const;
    virtual std::int32_t clip_count() const;
    virtual std::int32_t transform_count() const;

    // The resolved rows of a command row; -1 for a row outside the table.
    virtual std::int32_t command_paint_row(std::int32_t command_row) const;
    virtual std::int32_t command_image_row(std::int32_t command_row) const;
    virtual std::int32_t command_glyph_row(std::int32_t command_row) const;
    virtual std::int32_t command_clip_row(std::int32_t command_row) const;
    virtual std::int32_t command_transform_row(std::int32_t command_row) const;
    virtual std::int32_t command_owner_row(std::int32_t command_row) const;

    // Paints + images + glyphs + clips + transforms held.
    virtual std::int32_t entry_count() const;

    // Uncounted lookups: the owner's row, or the value of a key; -1 when absent.
    virtual std::int32_t find_owner(std::string owner_id) const;
    virtual std::int32_t find_key(std::string key) const;
    // The same lookups, adding their chain steps to the admission's indexProbes.
    virtual std::int32_t find_owner_counted(owner_admission& admission, std::string owner_id) const;
    virtual std::int32_t find_key_counted(owner_admission& admission, std::string key) const;

protected:
    // Inserts or overwrites a key; its chain steps go to the index probe total.
    virtual void put_key(std::string key, std::int32_t value);

public:
    // A resource's unified row: the staging's resource keys first (their probes
    // counted there), then the store index (counted into the admission); -1.
    virtual std::int32_t find_paint(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t find_image(owner_admission& admission, admission_staging& staging, std::string id,
                                    std::int32_t generation) const;
    // The generation of the image of that id added last, staging first; 0 for none.
    virtual std::int32_t latest_image_generation(owner_admission& admission, admission_staging& staging,
                                                 std::string id) const;
    virtual std::int32_t find_glyph(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t find_clip(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t find_transform(owner_admission& admission, admission_staging& staging, std::string id) const;

    // The record at a unified row (stored rows first, then the staged records);
    // a default record outside them.
    virtual render_paint unified_paint_at(const admission_staging& staging, std::int32_t row) const;
    virtual render_image unified_image_at(const admission_staging& staging, std::int32_t row) const;
    virtual render_glyph_alpha unified_glyph_at(const admission_staging& staging, std::int32_t row) const;
    virtual render_clip unified_clip_at(const admission_staging& staging, std::int32_t row) const;
    virtual render_transform unified_transform_at(const admission_staging& staging, std::int32_t row) const;

    // The record rebuilt from a row of its table; a default record outside it.
    virtual render_paint stored_paint_at(std::int32_t row) const;
    virtual render_image stored_image_at(std::int32_t row) const;
    virtual render_glyph_alpha stored_glyph_at(std::int32_t row) const;
    virtual render_clip stored_clip_at(std::int32_t row) const;
    virtual render_transform stored_transform_at(std::int32_t row) const;

    // 0 for a row outside the owner table.
    virtual std::int32_t owner_generation(std::int32_t owner_row) const;
    // The resolved rows of the owner's command at `position`; -1 outside.
    virtual std::int32_t owner_command_paint_row(std::int32_t owner_row, std::int32_t position) const;
    virtual std::int32_t owner_command_image_row(std::int32_t owner_row, std::int32_t position) const;
    virtual std::int32_t owner_command_glyph_row(std::int32_t owner_row, std::int32_t position) const;
    virtual std::int32_t owner_command_clip_row(std::int32_t owner_row, std::int32_t position) const;
    virtual std::int32_t owner_command_transform_row(std::int32_t owner_row, std::int32_t position) const;

    // One delta record: true for a duplicate of a known record or a new valid
    // one (appended to the admission); false with the admission's message set.
    virtual bool admit_paint(owner_admission& admission, admission_staging& staging, render_paint paint) const;
    virtual bool admit_image(owner_admission& admission, admission_staging& staging, render_image image) const;
    virtual bool admit_glyph(owner_admission& admission, admission_staging& staging, render_glyph_alpha glyph) const;
    virtual bool admit_clip(owner_admission& admission, admission_staging& staging, render_clip clip) const;
    virtual bool admit_transform(owner_admission& admission, admission_staging& staging,
                                 render_transform transform) const;

    // A command's reference: the unified row of the store's, the staging's or
    // the admission's own new record; -1 when none has the identity.
    virtual std::int32_t resolve_paint(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t resolve_image(owner_admission& admission, admission_staging& staging, std::string id,
                                       std::int32_t generation) const;
    virtual std::int32_t resolve_glyph(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t resolve_clip(owner_admission& admission, admission_staging& staging, std::string id) const;
    virtual std::int32_t resolve_transform(owner_admission& admission, admission_staging& staging,
                                           std::string id) const;

    // The preflight with a fresh staging of one bucket, and the preflight
    // itself. Neither changes the store.
    virtual owner_admission prepare_admission(owner_fragment fragment, resource_delta delta,
                                              std::int32_t expected_revision, bool bind) const;
    virtual owner_admission prepare_admission_staged(owner_fragment fragment, resource_delta delta,
                                                     std::int32_t expected_revision, bool bind,
                                                     admission_staging& staging) const;
    // Adds an accepted admission's new records to a batch's staging, keyed by
    // the rows they will receive, with their payload bytes and index nodes.
    virtual void stage_admission(owner_admission& admission, admission_staging& staging) const;
    // Prepares the updates of 1 to 4096 owners against the store and one
    // shared staging; the token also carries a refusal. Changes nothing.
    virtual std::shared_ptr<prepared_candidate_batch> prepare_candidate_batch(std::vector<owner_fragment> fragments,
                                                                              std::vector<resource_delta> deltas,
                                                                              std::int32_t expected_revision) const;

protected:
    virtual void append_paint_row(render_paint paint);
    virtual void append_image_row(render_image image);
    virtual void append_glyph_row(render_glyph_alpha glyph);
    virtual void append_clip_row(render_clip clip);
    virtual void append_transform_row(render_transform transform);
    virtual void append_command_row(std::int32_t owner_row, render_command command, std::int32_t paint_row,
                                    std::int32_t image_row, std::int32_t glyph_row, std::int32_t clip_row,
                                    std::int32_t transform_row);
    virtual void replace_command_row(std::int32_t command_row, render_command command, std::int32_t paint_row,
                                     std::int32_t image_row, std::int32_t glyph_row, std::int32_t clip_row,
                                     std::int32_t transform_row);
    // Writes an accepted admission into the tables and keys, completely or,
    // when anything throws, not at all.
    virtual void apply_admission(owner_admission admission, bool bind);
    // Applies, adds the counters to the totals and raises the revision.
    virtual store_operation_result commit_admission(owner_admission admission, bool bind);

public:
    virtual store_operation_result bind_owner(owner_fragment fragment, resource_delta delta,
                                              std::int32_t expected_revision);
    // A token of the preflight, also of a refused one; never empty.
    virtual std::shared_ptr<prepared_admission> prepare_bind_owner(owner_fragment fragment, resource_delta delta,
                                                                   std::int32_t expected_revision) const;
    virtual store_operation_result preflight_bind_owner(owner_fragment fragment, resource_delta delta,
                                                        std::int32_t expected_revision) const;
    virtual store_operation_result update_owner(owner_fragment fragment, resource_delta delta,
                                                std::int32_t expected_revision);
    virtual std::shared_ptr<prepared_admission> prepare_update_owner(owner_fragment fragment, resource_delta delta,
                                                                     std::int32_t expected_revision) const;
    // Commits a token given the inputs it was prepared with (`bind`: the kind
    // expected); a refusal leaves the token unconsumed.
    virtual store_operation_result commit_prepared_admission(std::shared_ptr<prepared_admission> token,
                                                             owner_fragment fragment, resource_delta delta, bool bind);
    virtual store_operation_result commit_prepared_bind(std::shared_ptr<prepared_admission> token,
                                                        owner_fragment fragment, resource_delta delta);
    virtual store_operation_result commit_prepared_update(std::shared_ptr<prepared_admission> token,
                                                          owner_fragment fragment, resource_delta delta);
    // Applies every item of the batch, or none, as one revision step.
    virtual store_operation_result commit_prepared_candidate_batch(std::shared_ptr<prepared_candidate_batch> batch,
                                                                   std::vector<owner_fragment> fragments,
                                                                   std::vector<resource_delta> deltas);
    virtual store_operation_result preflight_update_owner(owner_fragment fragment, resource_delta delta,
                                                          std::int32_t expected_revision) const;

    // The command row bound under the command's sequence whose signature equals
    // the command's, or -1; and that row's owner row.
    virtual std::int32_t owner_of_command(render_command command) const;
    virtual std::int32_t find_command(render_command command) const;

    // Empties every table and the index, raises the revision once; from then on
    // every preparation refuses. True, also when already closed.
    virtual bool close_store();
    virtual std::string store_diagnostics() const;

protected:
    std::shared_ptr<store_identity_token> identity_token;
    std::string surface;
    std::string store_state;
    std::int32_t revision = 0;
    paint_columns paint_table;
    image_columns image_table;
    glyph_columns glyph_table;
    clip_columns clip_table;
    transform_columns transform_table;
    store_key_index store_index;
    owner_columns owner_table;
    command_columns command_table;
    store_running_totals totals;

private:
    // Runs `writes` so that they land completely or, when they throw, leave
    // every table, key and total as before; nested runs join the outer one.
    void all_or_nothing(const std::function<void()>& writes);
    void roll_back(detail::apply_journal& journal);
    store_operation_result refusal(std::string message) const;
    store_operation_result prepare_and_commit(owner_fragment fragment, resource_delta delta,
                                              std::int32_t expected_revision, bool bind);
    store_operation_result preflight(owner_fragment fragment, resource_delta delta, std::int32_t expected_revision,
                                     bool bind) const;
    std::shared_ptr<prepared_admission> prepare_token(owner_fragment fragment, resource_delta delta,
                                                      std::int32_t expected_revision, bool bind) const;

    // While a preflight runs: the side indexes of its admission's new records.
    mutable detail::admission_lookup* active_lookup_ = nullptr;
    // While an apply runs: what it overwrote.
    detail::apply_journal* active_journal_ = nullptr;
};

}  // namespace orvo
