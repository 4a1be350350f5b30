// Construction of a staging and its two counts.
#include "orvo/resource_store/admission_staging.h"

#include "saturating.h"

namespace orvo {

// Gives the three key tables of a staging the same bucket count; the two functions below add up
// its probe counts and a delta's record counts.
admission_staging::admission_staging(std::int32_t buckets)
    : resource_keys(buckets), batch_owner_keys(buckets), batch_sequence_keys(buckets) {}

std::int32_t staging_probe_total(const admission_staging& staging) {
    // The cast on the first operand makes the whole sum 64 bits wide, so it is narrowed once, at
    // the end.
    return detail::saturated(static_cast<std::int64_t>(staging.resource_keys.probe_count) +
                             staging.batch_owner_keys.probe_count + staging.batch_sequence_keys.probe_count);
}

std::int32_t delta_entry_count(const resource_delta& delta) {
    const std::int64_t total = static_cast<std::int64_t>(delta.paints.size()) + delta.images.size() +
                               delta.glyphs.size() + delta.clips.size() + delta.transforms.size();
    return detail::saturated(total);
}

}  // namespace orvo
