// The side indexes' hash of an id, and the image indexes of a preflight's admission.
#include "admission_lookup.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace orvo::detail {

namespace {

// Finds new records by hash instead of scanning the admission's lists. Each public image query
// first runs follow_images, which indexes the images appended since the last query, and then
// probes with find_image or find_image_id. The tables hold positions, not records, so the
// admission must outlive the lookup, and a hash match counts only once the id, and for
// first_image_ the generation, agree with the listed image.
std::uint64_t image_hash(const std::string& id, std::int32_t generation) {
    // The cast through 32 bits keeps a negative generation from being sign-extended: -1 enters the
    // product as 4294967295. The product wraps modulo 2^64, and generation 0 leaves the plain id
    // hash.
    return id_hash(id) ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(generation)) * 0x9e3779b97f4a7c15u);
}

}  // namespace

std::uint64_t id_hash(const std::string& id) { return std::hash<std::string_view>{}(id); }

void admission_lookup::expect(const resource_delta& delta) {
    paints_.reserve(delta.paints.size());
    glyphs_.reserve(delta.glyphs.size());
    clips_.reserve(delta.clips.size());
    transforms_.reserve(delta.transforms.size());
    first_image_.reserve(delta.images.size());
    image_ids_.reserve(delta.images.size());
}

std::int32_t admission_lookup::find_image(const std::string& id, std::int32_t generation) const {
    const std::vector<render_image>& images = admission_->images;
    return first_image_.find(image_hash(id, generation), [&](std::int32_t at) {
        const render_image& image = images[static_cast<std::size_t>(at)];
        return image.generation == generation && image.id == id;
    });
}

std::int32_t admission_lookup::find_image_id(const std::string& id) const {
    const std::vector<render_image>& images = admission_->images;
    return image_ids_.find(id_hash(id), [&](std::int32_t entry) {
        // The table stores an entry number, which leads through id_first_position_ to the image
        // whose id is compared.
        return images[static_cast<std::size_t>(id_first_position_[static_cast<std::size_t>(entry)])].id == id;
    });
}

void admission_lookup::follow_images() {
    const std::vector<render_image>& images = admission_->images;
    // Positions past the new end would be invalid. The tables and both vectors are cleared
    // together because entry numbers index the vectors.
    if (images.size() < images_seen_) {
        first_image_.clear();
        image_ids_.clear();
        id_first_position_.clear();
        id_latest_generation_.clear();
        images_seen_ = 0;
    }
    for (; images_seen_ < images.size(); ++images_seen_) {
        const render_image& image = images[images_seen_];
        const auto position = static_cast<std::int32_t>(images_seen_);
        // A repeated identity is not inserted again, so the earliest position stands.
        if (find_image(image.id, image.generation) < 0) {
            first_image_.insert(image_hash(image.id, image.generation), position);
        }
        const std::int32_t entry = find_image_id(image.id);
        if (entry < 0) {
            // The size before the push is the new entry's slot. Images a@1, b@4, a@3 give entries
            // 0 and 1, with latest generations 3 and 4.
            image_ids_.insert(id_hash(image.id), static_cast<std::int32_t>(id_first_position_.size()));
            id_first_position_.push_back(position);
            id_latest_generation_.push_back(image.generation);
        } else {
            std::int32_t& latest = id_latest_generation_[static_cast<std::size_t>(entry)];
            latest = std::max(latest, image.generation);
        }
    }
}

std::int32_t admission_lookup::image_position(const std::string& id, std::int32_t generation) {
    follow_images();
    return find_image(id, generation);
}

std::int32_t admission_lookup::latest_listed_generation(const std::string& id) {
    follow_images();
    const std::int32_t entry = find_image_id(id);
    return entry < 0 ? 0 : std::max(id_latest_generation_[static_cast<std::size_t>(entry)], 0);
}

}  // namespace orvo::detail
