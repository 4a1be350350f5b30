// The image side indexes of a preflight's admission.
#include "admission_lookup.h"

#include <algorithm>

namespace orvo::detail {

namespace {

// The generation comes first and holds no ":", so the text is unambiguous.
std::string image_identity(const std::string& id, std::int32_t generation) {
    return std::to_string(generation) + ":" + id;
}

}  // namespace

void admission_lookup::expect(const resource_delta& delta) {
    paints_.reserve(delta.paints.size());
    glyphs_.reserve(delta.glyphs.size());
    clips_.reserve(delta.clips.size());
    transforms_.reserve(delta.transforms.size());
    first_image_.reserve(delta.images.size());
    latest_listed_.reserve(delta.images.size());
}

void admission_lookup::follow_images() {
    const std::vector<render_image>& images = admission_->images;
    if (images.size() < images_seen_) {
        first_image_.clear();
        latest_listed_.clear();
        images_seen_ = 0;
    }
    for (; images_seen_ < images.size(); ++images_seen_) {
        const render_image& image = images[images_seen_];
        first_image_.try_emplace(image_identity(image.id, image.generation), static_cast<std::int32_t>(images_seen_));
        const auto [latest, added] = latest_listed_.try_emplace(image.id, image.generation);
        if (!added) {
            latest->second = std::max(latest->second, image.generation);
        }
    }
}

std::int32_t admission_lookup::image_position(const std::string& id, std::int32_t generation) {
    follow_images();
    const auto found = first_image_.find(image_identity(id, generation));
    return found == first_image_.end() ? -1 : found->second;
}

std::int32_t admission_lookup::latest_listed_generation(const std::string& id) {
    follow_images();
    const auto found = latest_listed_.find(id);
    return found == latest_listed_.end() ? 0 : std::max(found->second, 0);
}

}  // namespace orvo::detail
