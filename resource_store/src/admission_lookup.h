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
#include <vector>

#include "orvo/render_resources/render_records.h"
#include "orvo/resource_store/position_table.h"

namespace orvo::detail {

std::uint64_t id_hash(const std::string& id);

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
    // Where the first record of each id stands in one list of new records.
    template <typename Record>
    class first_positions {
    public:
        void reserve(std::size_t records) { table_.reserve(records); }
        std::int32_t position(const std::vector<Record>& list, const std::string& id) {
            if (list.size() < seen_) {
                table_.clear();
                seen_ = 0;
            }
            for (; seen_ < list.size(); ++seen_) {
                const std::string& seen_id = list[seen_].id;
                if (find(list, seen_id) < 0) {
                    table_.insert(id_hash(seen_id), static_cast<std::int32_t>(seen_));
                }
            }
            return find(list, id);
        }

    private:
        std::int32_t find(const std::vector<Record>& list, const std::string& id) const {
            return table_.find(id_hash(id),
                               [&](std::int32_t at) { return list[static_cast<std::size_t>(at)].id == id; });
        }

        position_table table_;
        std::size_t seen_ = 0;
    };

    void follow_images();
    std::int32_t find_image(const std::string& id, std::int32_t generation) const;
    std::int32_t find_image_id(const std::string& id) const;

    const owner_admission* admission_;
    first_positions<render_paint> paints_;
    first_positions<render_glyph_alpha> glyphs_;
    first_positions<render_clip> clips_;
    first_positions<render_transform> transforms_;
    position_table first_image_;  // id and generation -> position of the first such image
    // One entry per image id: the position of its first image and the largest
    // generation listed for it.
    position_table image_ids_;
    std::vector<std::int32_t> id_first_position_;
    std::vector<std::int32_t> id_latest_generation_;
    std::size_t images_seen_ = 0;
};

}  // namespace orvo::detail
