// Preparing a candidate batch: the checks of the batch as a whole, the
// duplicate owners and command sequences across its items, and the preflight
// of every item as an update against the store plus one shared staging.
#include <string>

#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "preparation_checks.h"
#include "saturating.h"
#include "store_keys.h"

namespace orvo {

namespace {

// The batch is handled in passes, so that a fault of the batch as a whole is refused before the
// first item is preflighted. Sizes are checked first, then owner ids and command sequences go into
// the staging's key indexes to find repeats. The last pass preflights each item and stages what it
// admitted for the items after it. Refusal and success both return a batch object, with the probe
// total and counters the staging has reached by then.
constexpr std::size_t batch_item_limit = 4096;
constexpr std::int64_t batch_total_limit = 65536;
constexpr std::int64_t smallest_staging = 64;
constexpr std::int64_t largest_staging = 8192;

// The least of 64, 128, ..., 8192 buckets that holds the batch's keys, or 8192.
std::int32_t staging_buckets(std::int64_t needed) {
    // Doubling keeps the count a power of two: 200 keys get 256 buckets, 64 or fewer get 64, and
    // 10000 stop at 8192, where chains simply grow longer.
    std::int64_t buckets = smallest_staging;
    while (buckets < largest_staging && buckets < needed) {
        buckets *= 2;
    }
    return static_cast<std::int32_t>(buckets);
}

}  // namespace

std::shared_ptr<prepared_candidate_batch> retained_resource_store::prepare_candidate_batch(
    std::vector<owner_fragment> fragments, std::vector<resource_delta> deltas, std::int32_t expected_revision) const {
    std::vector<std::shared_ptr<prepared_admission>> candidates;
    // A one-bucket staging stands in until the sizes are known, because refuse reads its counters
    // even on the earliest refusals. The lambda captures by reference, so it reports the staging
    // and the candidates as they are when it is called.
    admission_staging staging(1);
    const auto refuse = [&](const std::string& message) {
        return make_prepared_candidate_batch(identity_token, expected_revision, false, message, candidates,
                                             staging_probe_total(staging), staging.counter_3, staging.counter_4);
    };

    const std::string unprepared = detail::preparation_refusal(state_name(), current_revision(), expected_revision);
    if (!unprepared.empty()) {
        return refuse(unprepared);
    }
    const std::size_t items = fragments.size();
    if (items < 1 || items > batch_item_limit || deltas.size() != items) {
        return refuse("retained resource candidate batch requires 1..4096 parallel fragment/delta items");
    }
    std::int64_t commands = 0;
    std::int64_t entries = 0;
    for (std::size_t k = 0; k < items; ++k) {
        commands += static_cast<std::int64_t>(fragments[k].commands.size());
        entries += delta_entry_count(deltas[k]);
        // Tested inside the loop, so counting stops at the first item that passes a limit; exactly
        // 65536 is still accepted.
        if (commands > batch_total_limit || entries > batch_total_limit) {
            return refuse("retained resource candidate batch exceeds 65536 commands or delta entries");
        }
    }
    // Room for one key per owner, one per command and up to two per delta entry, since the
    // preflight counts two index nodes for an image. 3 items with 10 commands and 20 entries need
    // 53, so 64 buckets.
    staging = admission_staging(staging_buckets(static_cast<std::int64_t>(items) + commands + 2 * entries));

    for (std::size_t k = 0; k < items; ++k) {
        const auto item = static_cast<std::int32_t>(k);
        const std::string& owner_id = fragments[k].ownerId;
        if (find_index_key(staging.batch_owner_keys, owner_id) >= 0) {
            return refuse(format_message("retained resource candidate batch duplicates owner {0}", {owner_id}));
        }
        put_index_key(staging.batch_owner_keys, owner_id, item);
        for (const render_command& command : fragments[k].commands) {
            std::string key = detail::command_sequence_key(command.sequence);
            if (find_index_key(staging.batch_sequence_keys, key) >= 0) {
                return refuse(format_message("retained resource candidate batch duplicates command sequence {0}",
                                             {std::to_string(command.sequence)}));
            }
            // Entered right after its own check, so a sequence repeated inside one fragment is
            // refused just like one shared by two items.
            put_index_key(staging.batch_sequence_keys, std::move(key), item);
        }
    }

    candidates.reserve(items);
    for (std::size_t k = 0; k < items; ++k) {
        owner_admission admission =
            prepare_admission_staged(fragments[k], deltas[k], expected_revision, false, staging);
        if (!admission.ok) {
            return refuse(format_message("retained resource candidate batch item {0}: {1}",
                                         {std::to_string(k), admission.message}));
        }
        candidates.push_back(
            make_prepared_admission(identity_token, admission, fragments[k], deltas[k], expected_revision, false));
        // Staged only after the token has been made from it, and before the next item is
        // preflighted, which counts staged records towards the store's limits.
        stage_admission(admission, staging);
    }
    return make_prepared_candidate_batch(identity_token, expected_revision, true, "ok", candidates,
                                         staging_probe_total(staging), staging.counter_3, staging.counter_4);
}

}  // namespace orvo
