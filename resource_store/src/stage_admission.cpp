// Staging an accepted batch item: its new records join the batch's staging
// under the rows they will receive, so that later items see them as known.
#include <string>

#include "orvo/resource_store/retained_resource_store.h"
#include "saturating.h"
#include "store_keys.h"

namespace orvo {

namespace {

// The unified row of the next staged record of a kind.
std::int32_t next_row(std::int32_t stored, std::size_t staged) {
    return detail::saturated(static_cast<std::int64_t>(stored) + static_cast<std::int64_t>(staged));
}

void add_index_nodes(admission_staging& staging, std::int32_t nodes) {
    staging.staged_index_nodes = detail::saturating_add(staging.staged_index_nodes, nodes);
}

void add_payload(admission_staging& staging, std::int32_t bytes) {
    staging.staged_payload_bytes = detail::saturating_add(staging.staged_payload_bytes, bytes);
}

}  // namespace

void retained_resource_store::stage_admission(owner_admission& admission, admission_staging& staging) const {
    for (const render_paint& paint : admission.paints) {
        const std::int32_t row = next_row(paint_count(), staging.staged_paints.size());
        staging.staged_paints.push_back(paint);
        put_index_key(staging.resource_keys, detail::paint_key(paint.id), row);
        add_index_nodes(staging, 1);
    }
    for (const render_image& image : admission.images) {
        // Applying an image whose id already has a latest key overwrites that
        // key instead of adding one.
        std::string latest = detail::image_latest_key(image.id);
        const bool present = find_index_key(staging.resource_keys, latest) >= 0 || find_key(latest) >= 0;
        const std::int32_t row = next_row(image_count(), staging.staged_images.size());
        staging.staged_images.push_back(image);
        put_index_key(staging.resource_keys, detail::image_generation_key(image.id, image.generation), row);
        put_index_key(staging.resource_keys, std::move(latest), row);
        add_index_nodes(staging, present ? 1 : 2);
        add_payload(staging, image.sizeBytes);
    }
    for (const render_glyph_alpha& glyph : admission.glyphs) {
        const std::int32_t row = next_row(glyph_count(), staging.staged_glyphs.size());
        staging.staged_glyphs.push_back(glyph);
        put_index_key(staging.resource_keys, detail::glyph_key(glyph.id), row);
        add_index_nodes(staging, 1);
        add_payload(staging, glyph.byteSize);
    }
    for (const render_clip& clip : admission.clips) {
        const std::int32_t row = next_row(clip_count(), staging.staged_clips.size());
        staging.staged_clips.push_back(clip);
        put_index_key(staging.resource_keys, detail::clip_key(clip.id), row);
        add_index_nodes(staging, 1);
    }
    for (const render_transform& transform : admission.transforms) {
        const std::int32_t row = next_row(transform_count(), staging.staged_transforms.size());
        staging.staged_transforms.push_back(transform);
        put_index_key(staging.resource_keys, detail::transform_key(transform.id), row);
        add_index_nodes(staging, 1);
    }
}

}  // namespace orvo
