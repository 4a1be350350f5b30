// The token of one prepared owner admission. It keeps the preflight's outcome
// (status, message, counters, sequences, resolved rows) and the canonical
// signatures of the fragment, its commands and the delta's and the admission's
// records, never the records themselves. A later commit proves with it that it
// is given the same inputs and rebuilds from them the admission the preflight
// produced. Handed out through shared pointers; it never reads the store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvo/render_resources/render_records.h"

namespace orvo {

struct store_identity_token;

class prepared_admission {
public:
    // Keeps what the preflight of `fragment` with `delta` at `revision` gave
    // (`bind`: true for a bind, false for an update).
    prepared_admission(const std::shared_ptr<store_identity_token>& store_token, const owner_admission& admission,
                       const owner_fragment& fragment, const resource_delta& delta, std::int32_t revision, bool bind);
    prepared_admission(const prepared_admission&) = delete;
    prepared_admission& operator=(const prepared_admission&) = delete;

    virtual ~prepared_admission();

    virtual bool prepared_ok() const;
    virtual std::int32_t prepared_revision() const;
    virtual std::int32_t prepared_validations() const;
    virtual std::int32_t prepared_explicit_comparisons() const;
    virtual std::int32_t prepared_payload_comparisons() const;
    virtual std::int32_t prepared_index_probes() const;
    virtual std::string prepared_message() const;
    virtual bool is_consumed() const;
    // True exactly when the token was prepared by the store of that identity.
    virtual bool belongs_to(std::shared_ptr<store_identity_token> store_token) const;
    // True for a bind, false for an update.
    virtual bool prepared_kind() const;
    virtual void mark_consumed();
    // Whether the fragment and the delta sign as the prepared ones did: the
    // fragment, then the counts, then the commands and the delta's records.
    // The delta's surface takes no part.
    virtual bool matches_inputs(owner_fragment fragment, resource_delta delta) const;
    // The prepared admission again, its records and commands taken from the
    // inputs; a command past the kept rows gets -1 for every row.
    virtual owner_admission rebuild_admission(owner_fragment fragment, resource_delta delta) const;

protected:
    std::shared_ptr<store_identity_token> storeToken;
    std::int32_t preparedRevision = 0;
    bool bind = false;
    bool consumed = false;
    bool ok = false;
    std::string message;
    std::int32_t validations = 0;
    std::int32_t explicitComparisons = 0;
    std::int32_t payloadComparisons = 0;
    std::int32_t indexProbes = 0;
    std::int32_t firstSequence = -1;
    std::int32_t lastSequence = -1;
    std::string fragmentSignature;
    std::vector<std::string> commandSignatures;
    std::vector<std::string> deltaPaintSignatures;
    std::vector<std::string> deltaImageSignatures;
    std::vector<std::string> deltaGlyphSignatures;
    std::vector<std::string> deltaClipSignatures;
    std::vector<std::string> deltaTransformSignatures;
    std::vector<std::string> admittedPaintSignatures;
    std::vector<std::string> admittedImageSignatures;
    std::vector<std::string> admittedGlyphSignatures;
    std::vector<std::string> admittedClipSignatures;
    std::vector<std::string> admittedTransformSignatures;
    std::vector<std::int32_t> paintRows;
    std::vector<std::int32_t> imageRows;
    std::vector<std::int32_t> glyphRows;
    std::vector<std::int32_t> clipRows;
    std::vector<std::int32_t> transformRows;
};

std::shared_ptr<prepared_admission> make_prepared_admission(const std::shared_ptr<store_identity_token>& store_token,
                                                            const owner_admission& admission,
                                                            const owner_fragment& fragment, const resource_delta& delta,
                                                            std::int32_t revision, bool bind);

}  // namespace orvo
