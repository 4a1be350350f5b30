// Side indexes of the new records that one preflight's admission has gathered,
// so that finding the first new record with an identity, or the latest listed
// generation of an image id, takes one hash step instead of a scan of the
// admission's lists. They answer exactly as the scans would: each index follows
// its list, taking in the elements appended since it last looked (and starting
// over should a list ever have shrunk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvo/render_resources/render_records.h"

namespace orvo::detail {

class admission_lookup {
public:
    explicit admission_lookup(const owner_admission& admission) : admission_(&admission) {}

    bool serves(const owner_admission& admission) const { return &admission == admission_; }

    // Room for the records a delta may add.
    void expect(const resource_delta& delta);

    // The position of the first new record with the id (images: and the
    // generation) in the admission's list of its kind, or -1.
    std::int32_t paint_position(const std::string& id) { return paints_.position(admission_->paints, id); }
    std::int32_t glyph_position(const std::string& id) { return glyphs_.position(admission_->glyphs, id); }
    std::int32_t clip_position(const std::string& id) { return clips_.position(admission_->clips, id); }
    std::int32_t transform_position(const std::string& id) { return transforms_.position(admission_->transforms, id); }
    std::int32_t image_position(const std::string& id, std::int32_t generation);
    // The largest generation among the new images of the id; 0 when there is none.
    std::int32_t latest_listed_generation(const std::string& id);

private:
    template <typename Record>
    class first_positions {
    public:
        void reserve(std::size_t records) { first_.reserve(records); }
        std::int32_t position(const std::vector<Record>& list, const std::string& id) {
            if (list.size() < seen_) {
                first_.clear();
                seen_ = 0;
            }
            for (; seen_ < list.size(); ++seen_) {
                first_.try_emplace(list[seen_].id, static_cast<std::int32_t>(seen_));
            }
            const auto found = first_.find(id);
            return found == first_.end() ? -1 : found->second;
        }

    private:
        std::unordered_map<std::string, std::int32_t> first_;
        std::size_t seen_ = 0;
    };

    void follow_images();

    const owner_admission* admission_;
    first_positions<render_paint> paints_;
    first_positions<render_glyph_alpha> glyphs_;
    first_positions<render_clip> clips_;
    first_positions<render_transform> transforms_;
    std::unordered_map<std::string, std::int32_t> first_image_;    // generation ":" id -> position
    std::unordered_map<std::string, std::int32_t> latest_listed_;  // id -> largest generation
    std::size_t images_seen_ = 0;
};

}  // namespace orvo::detail
