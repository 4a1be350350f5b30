// The scratch area of one admission or one candidate batch: the records staged
// by the batch items prepared so far, keyed by the row each will receive, with
// the payload bytes and store index nodes they will need once committed.
#pragma once

#include <cstdint>
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/resource_store/key_index.h"

namespace orvo {

struct admission_staging {
    // Three key indexes of `buckets` buckets each, nothing staged, counters 0.
    explicit admission_staging(std::int32_t buckets);

    key_index resource_keys;        // index_key_text of each staged record -> its unified row
    key_index batch_owner_keys;     // raw owner id of each batch item -> the item's index
    key_index batch_sequence_keys;  // "command-sequence" key of each batch command -> the item's index
    std::vector<render_paint> staged_paints;
    std::vector<render_image> staged_images;
    std::vector<render_glyph_alpha> staged_glyphs;
    std::vector<render_clip> staged_clips;
    std::vector<render_transform> staged_transforms;
    std::int32_t staged_payload_bytes = 0;
    std::int32_t staged_index_nodes = 0;
    std::int32_t counter_3 = 0;  // never changed by the store; copied into batch tokens
    std::int32_t counter_4 = 0;
};

// The probes of the three key indexes together (stops at the largest 32-bit value).
std::int32_t staging_probe_total(const admission_staging& staging);

// Paints + images + glyphs + clips + transforms of the delta.
std::int32_t delta_entry_count(const resource_delta& delta);

}  // namespace orvo
