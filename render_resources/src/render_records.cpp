// The starting value of an admission report.
#include "orvo/render_resources/render_records.h"

namespace orvo {

// Builds the report that preparation starts from, so one handed back unchanged reads as not ok;
// counters and record lists keep their empty member defaults.
owner_admission initial_admission(const std::string& owner_id, std::int32_t generation) {
    owner_admission admission;
    admission.ok = false;
    admission.message = "preflight-not-complete";
    admission.ownerBinding.ownerId = owner_id;
    admission.ownerBinding.generation = generation;
    admission.ownerBinding.firstSequence = -1;
    admission.ownerBinding.lastSequence = -1;
    return admission;
}

}  // namespace orvo
