// The prepared candidate batch token.
#include "orvo/resource_store/prepared_candidate_batch.h"

#include <cstddef>

#include "orvo/runtime/message.h"
#include "saturating.h"

namespace orvo {

// Holds the outcome of preparing a group of owner admissions until the store commits it. The
// constructor keeps the accepted flag, message, revision and staging counts it is given, and sums
// the per-candidate counters itself. retained_resource_store::commit_prepared_candidate_batch then
// runs its checks against these values, compares the inputs through matches_inputs, rebuilds the
// items through candidate_admission and finally calls mark_consumed. Candidates keep the order
// they were given in, and fragments and deltas are paired with them by index.
prepared_candidate_batch::prepared_candidate_batch(const std::shared_ptr<store_identity_token>& store_token,
                                                   std::int32_t revision, bool batch_ok,
                                                   const std::string& batch_message,
                                                   const std::vector<std::shared_ptr<prepared_admission>>& prepared,
                                                   std::int32_t staging_probes, std::int32_t staging_counter_3,
                                                   std::int32_t staging_counter_4)
    : storeToken(store_token),
      preparedRevision(revision),
      ok(batch_ok),
      consumed(false),
      message(batch_message),
      stagingProbes(staging_probes),
      stagingCounter3(staging_counter_3),
      stagingCounter4(staging_counter_4) {
    candidates.reserve(prepared.size());
    for (const std::shared_ptr<prepared_admission>& candidate : prepared) {
        // Null entries are dropped, so candidates holds no null pointers and the methods below can
        // dereference its elements without a check.
        if (!candidate) {
            continue;
        }
        candidates.push_back(candidate);
        // Each sum stops at the 32-bit limit: a total of 2147483640 plus 20 gives 2147483647
        // instead of wrapping to a negative count.
        validations = detail::saturating_add(validations, candidate->prepared_validations());
        explicitComparisons = detail::saturating_add(explicitComparisons, candidate->prepared_explicit_comparisons());
        payloadComparisons = detail::saturating_add(payloadComparisons, candidate->prepared_payload_comparisons());
        indexProbes = detail::saturating_add(indexProbes, candidate->prepared_index_probes());
    }
}

prepared_candidate_batch::~prepared_candidate_batch() = default;

bool prepared_candidate_batch::prepared_ok() const { return ok; }
std::int32_t prepared_candidate_batch::prepared_revision() const { return preparedRevision; }
std::int32_t prepared_candidate_batch::candidate_count() const { return detail::count_of(candidates.size()); }
std::int32_t prepared_candidate_batch::prepared_validations() const { return validations; }
std::int32_t prepared_candidate_batch::prepared_explicit_comparisons() const { return explicitComparisons; }
std::int32_t prepared_candidate_batch::prepared_payload_comparisons() const { return payloadComparisons; }
std::int32_t prepared_candidate_batch::prepared_index_probes() const { return indexProbes; }
std::int32_t prepared_candidate_batch::staging_probe_count() const { return stagingProbes; }
std::int32_t prepared_candidate_batch::staging_counter_3() const { return stagingCounter3; }
std::int32_t prepared_candidate_batch::staging_counter_4() const { return stagingCounter4; }
std::string prepared_candidate_batch::prepared_message() const { return message; }
bool prepared_candidate_batch::is_consumed() const { return consumed; }

// Compares addresses, not contents: a batch belongs to the store whose own token object it was
// built with, and each store makes a new one in its constructor.
bool prepared_candidate_batch::belongs_to(std::shared_ptr<store_identity_token> store_token) const {
    return storeToken == store_token;
}

void prepared_candidate_batch::mark_consumed() { consumed = true; }

bool prepared_candidate_batch::matches_inputs(std::vector<owner_fragment> fragments,
                                              std::vector<resource_delta> deltas) const {
    // Sizes are compared first because the loop indexes both vectors by candidate position. With 3
    // candidates, 2 fragments and 3 deltas give false before any element is read.
    if (fragments.size() != candidates.size() || deltas.size() != candidates.size()) {
        return false;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The vectors belong to this call, so their elements can be moved out. Pairs are checked
        // by position, which is how a reordering shows up.
        if (!candidates[i]->matches_inputs(std::move(fragments[i]), std::move(deltas[i]))) {
            return false;
        }
    }
    return true;
}

owner_admission prepared_candidate_batch::candidate_admission(std::int32_t index, owner_fragment fragment,
                                                              resource_delta delta) const {
    // With 3 candidates, indexes 0 to 2 pass. Index 3 or -1 gives an initial admission for the
    // fragment's owner and generation, with a message naming the index, and no candidate is
    // touched.
    if (index < 0 || static_cast<std::size_t>(index) >= candidates.size()) {
        owner_admission none = initial_admission(fragment.ownerId, fragment.generation);
        none.message =
            format_message("retained resource prepared candidate batch has no item {0}", {std::to_string(index)});
        return none;
    }
    return candidates[static_cast<std::size_t>(index)]->rebuild_admission(std::move(fragment), std::move(delta));
}

std::shared_ptr<prepared_candidate_batch> make_prepared_candidate_batch(
    const std::shared_ptr<store_identity_token>& store_token, std::int32_t revision, bool ok,
    const std::string& message, const std::vector<std::shared_ptr<prepared_admission>>& candidates,
    std::int32_t staging_probes, std::int32_t staging_counter_3, std::int32_t staging_counter_4) {
    return std::make_shared<prepared_candidate_batch>(store_token, revision, ok, message, candidates, staging_probes,
                                                      staging_counter_3, staging_counter_4);
}

}  // namespace orvo
