// The token of one prepared candidate batch: the batch's status and message,
// one prepared admission per accepted item, their summed counters and the
// figures of the staging the batch was prepared in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/resource_store/prepared_admission.h"

namespace orvo {

struct store_identity_token;

class prepared_candidate_batch {
public:
    prepared_candidate_batch(const std::shared_ptr<store_identity_token>& store_token, std::int32_t revision, bool ok,
                             const std::string& message,
                             const std::vector<std::shared_ptr<prepared_admission>>& candidates,
                             std::int32_t staging_probes, std::int32_t staging_counter_3,
                             std::int32_t staging_counter_4);
    prepared_candidate_batch(const prepared_candidate_batch&) = delete;
    prepared_candidate_batch& operator=(const prepared_candidate_batch&) = delete;

    virtual ~prepared_candidate_batch();

    virtual bool prepared_ok() const;
    virtual std::int32_t prepared_revision() const;
    virtual std::int32_t candidate_count() const;
    // Sums over the candidates (they stop at the largest 32-bit value).
    virtual std::int32_t prepared_validations() const;
    virtual std::int32_t prepared_explicit_comparisons() const;
    virtual std::int32_t prepared_payload_comparisons() const;
    virtual std::int32_t prepared_index_probes() const;
    virtual std::int32_t staging_probe_count() const;
    virtual std::int32_t staging_counter_3() const;
    virtual std::int32_t staging_counter_4() const;
    virtual std::string prepared_message() const;
    virtual bool is_consumed() const;
    virtual bool belongs_to(std::shared_ptr<store_identity_token> store_token) const;
    virtual void mark_consumed();
    // The same number of candidates, fragments and deltas, and each candidate
    // matching its item.
    virtual bool matches_inputs(std::vector<owner_fragment> fragments, std::vector<resource_delta> deltas) const;
    // Candidate `index`'s rebuilt admission; for an index with no candidate,
    // the fragment's starting admission with the message "retained resource
    // prepared candidate batch has no item {index}".
    virtual owner_admission candidate_admission(std::int32_t index, owner_fragment fragment,
                                                resource_delta delta) const;

protected:
    std::shared_ptr<store_identity_token> storeToken;
    std::int32_t preparedRevision = 0;
    bool ok = false;
    bool consumed = false;
    std::string message;
    std::vector<std::shared_ptr<prepared_admission>> candidates;
    std::int32_t validations = 0;
    std::int32_t explicitComparisons = 0;
    std::int32_t payloadComparisons = 0;
    std::int32_t indexProbes = 0;
    std::int32_t stagingProbes = 0;
    std::int32_t stagingCounter3 = 0;
    std::int32_t stagingCounter4 = 0;
};

std::shared_ptr<prepared_candidate_batch> make_prepared_candidate_batch(
    const std::shared_ptr<store_identity_token>& store_token, std::int32_t revision, bool ok,
    const std::string& message, const std::vector<std::shared_ptr<prepared_admission>>& candidates,
    std::int32_t staging_probes, std::int32_t staging_counter_3, std::int32_t staging_counter_4);

}  // namespace orvo
