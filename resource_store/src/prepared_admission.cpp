// The prepared admission token: what it keeps of a preflight, how it matches
// the inputs of a commit, and how it rebuilds the admission from them.
#include "orvo/resource_store/prepared_admission.h"

#include <cstddef>

#include "orvo/render_resources/signatures.h"

namespace orvo {

namespace {

// A token keeps signatures of the fragment, the delta and the admitted records instead of the
// records themselves, together with the resolved rows and counters. At commit time the caller
// hands the inputs in again: matches_inputs compares them with the signatures, and
// rebuild_admission then picks the admitted records out of the delta and adds the kept rows,
// without another preflight. The match has to come first, because the rebuild does not report
// inputs that differ. Signatures are stored in the order of their records, and both steps depend
// on that order.
template <typename Record, typename Sign>
std::vector<std::string> signatures_of(const std::vector<Record>& records, Sign sign) {
    std::vector<std::string> signatures;
    signatures.reserve(records.size());
    for (const Record& record : records) {
        signatures.push_back(sign(record));
    }
    return signatures;
}

// Each record signs as the kept signature at its position.
template <typename Record, typename Sign>
bool signs_as(const std::vector<Record>& records, const std::vector<std::string>& kept, Sign sign) {
    // Runs over the records and indexes the kept list with the same position, so the caller must
    // have found both sizes equal.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (sign(records[i]) != kept[i]) {
            return false;
        }
    }
    return true;
}

// The delta's records that the preflight admitted, in order: walking the delta,
// each record that signs as the next admitted signature is taken.
template <typename Record, typename Sign>
void take_admitted(std::vector<Record>& delta_records, const std::vector<std::string>& admitted,
                   std::vector<Record>& taken, Sign sign) {
    // Counts the admitted signatures already met. For a delta A, B, A, C with A and C admitted,
    // the first A is taken, B and the second A are passed over while C is awaited, and then C is
    // taken.
    std::size_t next = 0;
    for (Record& record : delta_records) {
        // Once all are found, the rest of the delta need not be signed.
        if (next == admitted.size()) {
            return;
        }
        // The record is signed before it is moved from, as its signature is made from its
        // contents.
        if (sign(record) == admitted[next]) {
            taken.push_back(std::move(record));
            ++next;
        }
    }
}

// A preflight that was refused may have left fewer rows than commands; a missing one reads as -1,
// the same value as for a command without such a record.
std::int32_t row_at(const std::vector<std::int32_t>& rows, std::size_t i) { return i < rows.size() ? rows[i] : -1; }

}  // namespace

// Fragment and delta must still be whole here, since their signatures are taken now. The delta is
// signed in full to recognise the same inputs later, and the admitted records are signed
// separately because they may be only some of it. A refused admission can be kept as well; ok and
// message then carry the refusal.
prepared_admission::prepared_admission(const std::shared_ptr<store_identity_token>& store_token,
                                       const owner_admission& admission, const owner_fragment& fragment,
                                       const resource_delta& delta, std::int32_t revision, bool bind_kind)
    : storeToken(store_token),
      preparedRevision(revision),
      bind(bind_kind),
      consumed(false),
      ok(admission.ok),
      message(admission.message),
      validations(admission.validations),
      explicitComparisons(admission.explicitComparisons),
      payloadComparisons(admission.payloadComparisons),
      indexProbes(admission.indexProbes),
      firstSequence(admission.ownerBinding.firstSequence),
      lastSequence(admission.ownerBinding.lastSequence),
      fragmentSignature(fragment_signature(fragment)),
      commandSignatures(signatures_of(fragment.commands, command_signature)),
      deltaPaintSignatures(signatures_of(delta.paints, paint_signature)),
      deltaImageSignatures(signatures_of(delta.images, image_signature)),
      deltaGlyphSignatures(signatures_of(delta.glyphs, glyph_signature)),
      deltaClipSignatures(signatures_of(delta.clips, clip_signature)),
      deltaTransformSignatures(signatures_of(delta.transforms, transform_signature)),
      admittedPaintSignatures(signatures_of(admission.paints, paint_signature)),
      admittedImageSignatures(signatures_of(admission.images, image_signature)),
      admittedGlyphSignatures(signatures_of(admission.glyphs, glyph_signature)),
      admittedClipSignatures(signatures_of(admission.clips, clip_signature)),
      admittedTransformSignatures(signatures_of(admission.transforms, transform_signature)),
      paintRows(admission.ownerBinding.paintRows),
      imageRows(admission.ownerBinding.imageRows),
      glyphRows(admission.ownerBinding.glyphRows),
      clipRows(admission.ownerBinding.clipRows),
      transformRows(admission.ownerBinding.transformRows) {}

prepared_admission::~prepared_admission() = default;

bool prepared_admission::prepared_ok() const { return ok; }
std::int32_t prepared_admission::prepared_revision() const { return preparedRevision; }
std::int32_t prepared_admission::prepared_validations() const { return validations; }
std::int32_t prepared_admission::prepared_explicit_comparisons() const { return explicitComparisons; }
std::int32_t prepared_admission::prepared_payload_comparisons() const { return payloadComparisons; }
std::int32_t prepared_admission::prepared_index_probes() const { return indexProbes; }
std::string prepared_admission::prepared_message() const { return message; }
bool prepared_admission::is_consumed() const { return consumed; }

bool prepared_admission::belongs_to(std::shared_ptr<store_identity_token> store_token) const {
    // Compares the pointers, not what they point to, so a token belongs only to the store whose
    // identity object it was made with.
    return storeToken == store_token;
}

bool prepared_admission::prepared_kind() const { return bind; }
// Nothing in this class sets the flag back, and neither matches_inputs nor rebuild_admission looks
// at it: whoever commits has to ask is_consumed and then mark the token.
void prepared_admission::mark_consumed() { consumed = true; }

bool prepared_admission::matches_inputs(owner_fragment fragment, resource_delta delta) const {
    // The signature of the whole fragment comes first, so a different fragment is turned away
    // without signing each command and record.
    if (fragment_signature(fragment) != fragmentSignature) {
        return false;
    }
    // Equal sizes are needed by signs_as, which would read past the kept signatures if there were
    // more records, and would miss the surplus if there were fewer.
    if (fragment.commands.size() != commandSignatures.size() || delta.paints.size() != deltaPaintSignatures.size() ||
        delta.images.size() != deltaImageSignatures.size() || delta.glyphs.size() != deltaGlyphSignatures.size() ||
        delta.clips.size() != deltaClipSignatures.size() ||
        delta.transforms.size() != deltaTransformSignatures.size()) {
        return false;
    }
    // Order counts: the same records in another sequence do not match. The chain stops at the
    // first list that differs.
    return signs_as(fragment.commands, commandSignatures, command_signature) &&
           signs_as(delta.paints, deltaPaintSignatures, paint_signature) &&
           signs_as(delta.images, deltaImageSignatures, image_signature) &&
           signs_as(delta.glyphs, deltaGlyphSignatures, glyph_signature) &&
           signs_as(delta.clips, deltaClipSignatures, clip_signature) &&
           signs_as(delta.transforms, deltaTransformSignatures, transform_signature);
}

// Expects inputs that matches_inputs has accepted. With others, take_admitted would quietly find
// fewer records than were admitted.
owner_admission prepared_admission::rebuild_admission(owner_fragment fragment, resource_delta delta) const {
    owner_admission admission = initial_admission(fragment.ownerId, fragment.generation);
    admission.ok = ok;
    admission.message = message;
    // The counters are those of the original preflight, so a commit of the rebuilt admission can
    // report and add up the work that was really done.
    admission.validations = validations;
    admission.explicitComparisons = explicitComparisons;
    admission.payloadComparisons = payloadComparisons;
    admission.indexProbes = indexProbes;
    admission.ownerBinding.firstSequence = firstSequence;
    admission.ownerBinding.lastSequence = lastSequence;
    take_admitted(delta.paints, admittedPaintSignatures, admission.paints, paint_signature);
    take_admitted(delta.images, admittedImageSignatures, admission.images, image_signature);
    take_admitted(delta.glyphs, admittedGlyphSignatures, admission.glyphs, glyph_signature);
    take_admitted(delta.clips, admittedClipSignatures, admission.clips, clip_signature);
    take_admitted(delta.transforms, admittedTransformSignatures, admission.transforms, transform_signature);
    owner_binding& binding = admission.ownerBinding;
    // Read before the commands are moved into the binding at the end, which leaves the fragment's
    // list without a size to rely on.
    const std::size_t count = fragment.commands.size();
    binding.paintRows.reserve(count);
    binding.imageRows.reserve(count);
    binding.glyphRows.reserve(count);
    binding.clipRows.reserve(count);
    binding.transformRows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The rows are replayed as the preflight resolved them; nothing is looked up again here.
        binding.paintRows.push_back(row_at(paintRows, i));
        binding.imageRows.push_back(row_at(imageRows, i));
        binding.glyphRows.push_back(row_at(glyphRows, i));
        binding.clipRows.push_back(row_at(clipRows, i));
        binding.transformRows.push_back(row_at(transformRows, i));
    }
    binding.commands = std::move(fragment.commands);
    return admission;
}

std::shared_ptr<prepared_admission> make_prepared_admission(const std::shared_ptr<store_identity_token>& store_token,
                                                            const owner_admission& admission,
                                                            const owner_fragment& fragment, const resource_delta& delta,
                                                            std::int32_t revision, bool bind) {
    // All holders share one object, so a token marked as consumed through one pointer is consumed
    // for every other.
    return std::make_shared<prepared_admission>(store_token, admission, fragment, delta, revision, bind);
}

}  // namespace orvo
