// The commit of an accepted admission, and the one-step and preflight bind and
// update operations built on the preflight.
#include <string>

#include "orvo/resource_store/retained_resource_store.h"
#include "saturating.h"

namespace orvo {

// Every bind and update ends here or in commit_admission: the public operations only choose the
// bind flag, prepare_and_commit runs the preflight and then commits, and preflight stops before
// the commit. A refusal carries the unchanged revision and zero counters, and the store's totals
// do not take in what the refused attempt had counted.
store_operation_result retained_resource_store::refusal(std::string message) const {
    return {false, current_revision(), 0, 0, 0, std::move(message)};
}

// Expects an admission that the preflight accepted, as it does not look at admission.ok itself.
store_operation_result retained_resource_store::commit_admission(owner_admission admission, bool bind) {
    // Tested before anything is applied, so the increment at the end cannot overflow and a refusal
    // leaves the store unchanged.
    if (revision == detail::int32_max) {
        return refusal("retained resource store revision exhausted");
    }
    // The counters are copied out here, and the probes just below, because the admission is moved
    // into apply_admission. The revision stays 0 until the new one is known.
    store_operation_result result{
        true, 0, admission.validations, admission.explicitComparisons, admission.payloadComparisons, "ok"};
    const std::int32_t probes = admission.indexProbes;
    // Totals and revision follow the apply, so an exception thrown from it leaves both as they
    // were.
    apply_admission(std::move(admission), bind);
    totals.validations = detail::saturating_add(totals.validations, result.validations);
    totals.explicitComparisons = detail::saturating_add(totals.explicitComparisons, result.explicitComparisons);
    totals.payloadComparisons = detail::saturating_add(totals.payloadComparisons, result.payloadComparisons);
    store_index.add_probes(probes);
    totals.admissions = detail::saturating_add(totals.admissions, 1);
    // One step per commit: an admission prepared at revision 7 is stale once the store is at 8.
    revision += 1;
    result.revision = revision;
    return result;
}

// One step: the preflight, and the commit of what it accepted.
store_operation_result retained_resource_store::prepare_and_commit(owner_fragment fragment, resource_delta delta,
                                                                   std::int32_t expected_revision, bool bind) {
    owner_admission admission = prepare_admission(std::move(fragment), std::move(delta), expected_revision, bind);
    if (!admission.ok) {
        return refusal(std::move(admission.message));
    }
    return commit_admission(std::move(admission), bind);
}

// Only the preflight: its counters on success, and nothing changes.
store_operation_result retained_resource_store::preflight(owner_fragment fragment, resource_delta delta,
                                                          std::int32_t expected_revision, bool bind) const {
    owner_admission admission = prepare_admission(std::move(fragment), std::move(delta), expected_revision, bind);
    if (!admission.ok) {
        return refusal(std::move(admission.message));
    }
    // Reports the revision the store is at now; a commit of the same inputs would report one more.
    return {
        true, current_revision(), admission.validations, admission.explicitComparisons, admission.payloadComparisons,
        "ok"};
}

// Binding is for an owner the store does not hold yet; the preflight refuses one that is already
// bound.
store_operation_result retained_resource_store::bind_owner(owner_fragment fragment, resource_delta delta,
                                                           std::int32_t expected_revision) {
    return prepare_and_commit(std::move(fragment), std::move(delta), expected_revision, true);
}

store_operation_result retained_resource_store::preflight_bind_owner(owner_fragment fragment, resource_delta delta,
                                                                     std::int32_t expected_revision) const {
    return preflight(std::move(fragment), std::move(delta), expected_revision, true);
}

// Updating needs an owner already bound, a newer fragment generation and the same command
// sequences in the same order.
store_operation_result retained_resource_store::update_owner(owner_fragment fragment, resource_delta delta,
                                                             std::int32_t expected_revision) {
    return prepare_and_commit(std::move(fragment), std::move(delta), expected_revision, false);
}

store_operation_result retained_resource_store::preflight_update_owner(owner_fragment fragment, resource_delta delta,
                                                                       std::int32_t expected_revision) const {
    return preflight(std::move(fragment), std::move(delta), expected_revision, false);
}

}  // namespace orvo
