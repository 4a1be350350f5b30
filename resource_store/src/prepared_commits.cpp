// Preparing bind and update tokens, and committing tokens and candidate
// batches after checking that they belong here, are unused, were accepted at
// the current revision and come with the inputs they were prepared with.
#include <string>

#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "saturating.h"

namespace orvo {

namespace {

// Prepares admissions without changing the store and later commits them, singly or as a batch. The
// prepare functions are const: they work out an admission and wrap it in a token with the store's
// identity, the inputs, the expected revision and the bind flag. Both commit paths return at the
// first failed check, rebuild admissions from the caller's inputs, and mark the token or batch
// consumed only after success. Once the store's revision moves, whatever was prepared at the old
// one is refused as stale.
std::string stale_message(const std::string& message_template, std::int32_t prepared, std::int32_t current) {
    return format_message(message_template, {std::to_string(prepared), std::to_string(current)});
}

}  // namespace

std::shared_ptr<prepared_admission> retained_resource_store::prepare_token(owner_fragment fragment,
                                                                           resource_delta delta,
                                                                           std::int32_t expected_revision,
                                                                           bool bind) const {
    // The inputs are passed by name and not moved, because the next call needs them again for the
    // token. The outcome isn't tested here; the commit does that through prepared_ok.
    const owner_admission admission = prepare_admission(fragment, delta, expected_revision, bind);
    return make_prepared_admission(identity_token, admission, fragment, delta, expected_revision, bind);
}

std::shared_ptr<prepared_admission> retained_resource_store::prepare_bind_owner(owner_fragment fragment,
                                                                                resource_delta delta,
                                                                                std::int32_t expected_revision) const {
    return prepare_token(std::move(fragment), std::move(delta), expected_revision, true);
}

std::shared_ptr<prepared_admission> retained_resource_store::prepare_update_owner(
    owner_fragment fragment, resource_delta delta, std::int32_t expected_revision) const {
    return prepare_token(std::move(fragment), std::move(delta), expected_revision, false);
}

store_operation_result retained_resource_store::commit_prepared_admission(std::shared_ptr<prepared_admission> token,
                                                                          owner_fragment fragment, resource_delta delta,
                                                                          bool bind) {
    // The null test has to come first, since the checks below dereference the token. A null token
    // gets the same refusal as one from another store.
    if (!token || !token->belongs_to(identity_token)) {
        return refusal("retained resource prepared admission belongs to another store");
    }
    if (token->is_consumed()) {
        return refusal("retained resource prepared admission was already consumed");
    }
    if (token->prepared_kind() != bind) {
        return refusal("retained resource prepared admission kind does not match commit");
    }
    // Tested before the revision, so a rejected preparation reports its own message even when the
    // store has moved on since.
    if (!token->prepared_ok()) {
        return refusal(token->prepared_message());
    }
    // A token prepared at revision 7 is refused once the store is at 8, with both numbers in the
    // message, since the admission was worked out for revision 7.
    if (token->prepared_revision() != current_revision()) {
        return refusal(stale_message("retained resource prepared admission is stale: expected {0}, current {1}",
                                     token->prepared_revision(), current_revision()));
    }
    // The inputs are still needed for the rebuild below, so they are moved only after this check
    // has passed.
    if (!token->matches_inputs(fragment, delta)) {
        return refusal("retained resource prepared admission inputs were changed");
    }
    store_operation_result result =
        commit_admission(token->rebuild_admission(std::move(fragment), std::move(delta)), bind);
    // A refused commit leaves the token unconsumed, so it can be tried again while the revision
    // stays the same.
    if (result.ok) {
        token->mark_consumed();
    }
    return result;
}

store_operation_result retained_resource_store::commit_prepared_bind(std::shared_ptr<prepared_admission> token,
                                                                     owner_fragment fragment, resource_delta delta) {
    return commit_prepared_admission(std::move(token), std::move(fragment), std::move(delta), true);
}

store_operation_result retained_resource_store::commit_prepared_update(std::shared_ptr<prepared_admission> token,
                                                                       owner_fragment fragment, resource_delta delta) {
    return commit_prepared_admission(std::move(token), std::move(fragment), std::move(delta), false);
}

store_operation_result retained_resource_store::commit_prepared_candidate_batch(
    std::shared_ptr<prepared_candidate_batch> batch, std::vector<owner_fragment> fragments,
    std::vector<resource_delta> deltas) {
    if (!batch || !batch->belongs_to(identity_token)) {
        return refusal("retained resource prepared candidate batch belongs to another store");
    }
    if (batch->is_consumed()) {
        return refusal("retained resource prepared candidate batch was already consumed");
    }
    if (!batch->prepared_ok()) {
        return refusal(batch->prepared_message());
    }
    if (batch->prepared_revision() != current_revision()) {
        return refusal(stale_message("retained resource prepared candidate batch is stale: expected {0}, current {1}",
                                     batch->prepared_revision(), current_revision()));
    }
    // Passing this check also means that there are as many fragments and deltas as candidates, so
    // the loop below covers each candidate once and its indexes stay in range.
    if (!batch->matches_inputs(fragments, deltas)) {
        return refusal("retained resource prepared candidate batch inputs were changed or reordered");
    }
    // Adding 1 to the revision would overflow at this value, so the batch is refused before
    // anything is applied.
    if (revision == detail::int32_max) {
        return refusal("retained resource store revision exhausted");
    }
    // The sums are kept in 64 bits and cut to 32 bits only when stored or returned, so large item
    // counts don't overflow on the way.
    std::int64_t validations = 0;
    std::int64_t explicit_comparisons = 0;
    std::int64_t payload_comparisons = 0;
    std::int64_t probes = 0;
    // Every item lands, or none does.
    all_or_nothing([&] {
        for (std::size_t i = 0; i < fragments.size(); ++i) {
            owner_admission admission =
                batch->candidate_admission(detail::count_of(i), std::move(fragments[i]), std::move(deltas[i]));
            validations += admission.validations;
            explicit_comparisons += admission.explicitComparisons;
            payload_comparisons += admission.payloadComparisons;
            probes += admission.indexProbes;
            apply_admission(std::move(admission), false);
        }
    });
    // A batch counts as one step: 3 items at revision 7 take the store to 8 and add 1 to
    // admissions, while validations, comparisons and probes grow by the sums over the 3 items. An
    // exception leaving all_or_nothing skips all of this, so the batch stays unconsumed.
    revision += 1;
    totals.validations = detail::saturating_add(totals.validations, validations);
    totals.admissions = detail::saturating_add(totals.admissions, 1);
    totals.explicitComparisons = detail::saturating_add(totals.explicitComparisons, explicit_comparisons);
    totals.payloadComparisons = detail::saturating_add(totals.payloadComparisons, payload_comparisons);
    store_index.add_probes(detail::saturated(probes));
    batch->mark_consumed();
    return {true,
            revision,
            detail::saturated(validations),
            detail::saturated(explicit_comparisons),
            detail::saturated(payload_comparisons),
            "ok"};
}

}  // namespace orvo
