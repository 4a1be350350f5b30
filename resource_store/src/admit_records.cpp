// Admitting one delta record: a duplicate of a known record, an identity
// collision, an image generation regression, new and invalid, or new and valid.
// Also the five reference resolvers, which look for a record the same way.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "admission_lookup.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/render_resources/validation.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "saturating.h"

namespace orvo {

namespace {

using detail::admission_lookup;
using store = retained_resource_store;

// What differs between the kinds, as the admit and resolve steps need it.
struct paint_rules {
    using record = render_paint;
    // With false, judge_known raises only explicitComparisons for a known paint; with true it
    // raises payloadComparisons as well.
    static constexpr bool payload = false;
    // The list is returned as a mutable reference because admit appends the accepted record to it.
    static std::vector<record>& list(owner_admission& a) { return a.paints; }
    static std::int32_t find(const store& s, owner_admission& a, admission_staging& st, const record& r) {
        return s.find_paint(a, st, r.id);
    }
    // Reads back the row that find returned. The record comes by value, so the result is a copy
    // and not a reference into a table.
    static record known(const store& s, const admission_staging& st, std::int32_t row) {
        return s.unified_paint_at(st, row);
    }
    // This decides between duplicate and collision once same_identity, or a key lookup, has
    // established that two records claim the same identity.
    static bool equal(const record& a, const record& b) { return paint_equal(a, b); }
    static std::string validate(const record& r) { return validate_render_paint(r); }
    static std::string collision(const record& r) {
        return format_message("retained paint identity collision for {0}", {r.id});
    }
    // The id alone identifies a paint, so two paints with one id and different contents are a
    // collision and not two records.
    static bool same_identity(const record& a, const record& b) { return a.id == b.id; }
    static std::int32_t listed(admission_lookup& l, const record& r) { return l.paint_position(r.id); }
};

struct image_rules {
    using record = render_image;
    // A known image raises both comparison counters in judge_known.
    static constexpr bool payload = true;
    static std::vector<record>& list(owner_admission& a) { return a.images; }
    static std::int32_t find(const store& s, owner_admission& a, admission_staging& st, const record& r) {
        // The generation is part of the lookup, so an image known under another generation is not
        // found here and goes on to the regression check in admit.
        return s.find_image(a, st, r.id, r.generation);
    }
    static record known(const store& s, const admission_staging& st, std::int32_t row) {
        return s.unified_image_at(st, row);
    }
    static bool equal(const record& a, const record& b) { return image_equal(a, b); }
    static std::string validate(const record& r) { return validate_render_image(r); }
    static std::string collision(const record& r) {
        return format_message("retained image identity collision for {0}@{1}", {r.id, std::to_string(r.generation)});
    }
    // Must agree with what image_position matches, since listed_position uses one or the other
    // depending on whether a lookup serves the admission.
    static bool same_identity(const record& a, const record& b) { return a.id == b.id && a.generation == b.generation; }
    static std::int32_t listed(admission_lookup& l, const record& r) { return l.image_position(r.id, r.generation); }
};

struct glyph_rules {
    using record = render_glyph_alpha;
    // Glyphs count as payload in the same way as images, both here and in the payload total that
    // apply_admission keeps.
    static constexpr bool payload = true;
    static std::vector<record>& list(owner_admission& a) { return a.glyphs; }
    static std::int32_t find(const store& s, owner_admission& a, admission_staging& st, const record& r) {
        return s.find_glyph(a, st, r.id);
    }
    static record known(const store& s, const admission_staging& st, std::int32_t row) {
        return s.unified_glyph_at(st, row);
    }
    static bool equal(const record& a, const record& b) { return glyph_equal(a, b); }
    static std::string validate(const record& r) { return validate_render_glyph_alpha(r); }
    static std::string collision(const record& r) {
        return format_message("retained glyph identity collision for {0}", {r.id});
    }
    // There is no generation for glyphs: changed contents under a known id end as a collision,
    // where an image could come in under a higher generation.
    static bool same_identity(const record& a, const record& b) { return a.id == b.id; }
    static std::int32_t listed(admission_lookup& l, const record& r) { return l.glyph_position(r.id); }
};

struct clip_rules {
    using record = render_clip;
    // A known clip is compared without touching payloadComparisons.
    static constexpr bool payload = false;
    static std::vector<record>& list(owner_admission& a) { return a.clips; }
    static std::int32_t find(const store& s, owner_admission& a, admission_staging& st, const record& r) {
        return s.find_clip(a, st, r.id);
    }
    static record known(const store& s, const admission_staging& st, std::int32_t row) {
        return s.unified_clip_at(st, row);
    }
    static bool equal(const record& a, const record& b) { return clip_equal(a, b); }
    static std::string validate(const record& r) { return validate_render_clip(r); }
    static std::string collision(const record& r) {
        return format_message("retained clip identity collision for {0}", {r.id});
    }
    // Has to accept exactly the records that clip_position would, so that the scan and the index
    // give the same position.
    static bool same_identity(const record& a, const record& b) { return a.id == b.id; }
    static std::int32_t listed(admission_lookup& l, const record& r) { return l.clip_position(r.id); }
};

struct transform_rules {
    using record = render_transform;
    static constexpr bool payload = false;
    static std::vector<record>& list(owner_admission& a) { return a.transforms; }
    static std::int32_t find(const store& s, owner_admission& a, admission_staging& st, const record& r) {
        return s.find_transform(a, st, r.id);
    }
    static record known(const store& s, const admission_staging& st, std::int32_t row) {
        return s.unified_transform_at(st, row);
    }
    static bool equal(const record& a, const record& b) { return transform_equal(a, b); }
    static std::string validate(const record& r) { return validate_render_transform(r); }
    static std::string collision(const record& r) {
        return format_message("retained transform identity collision for {0}", {r.id});
    }
    // Compares the id only; resolve_transform relies on this when it searches with a record that
    // has nothing but its id filled in.
    static bool same_identity(const record& a, const record& b) { return a.id == b.id; }
    static std::int32_t listed(admission_lookup& l, const record& r) { return l.transform_position(r.id); }
};

// The first of the admission's new records of the kind with the record's
// identity: through the preflight's side index when it serves this admission,
// else by the plain scan. Neither counts a probe.
template <typename Rules>
std::int32_t listed_position(admission_lookup* lookup, owner_admission& admission,
                             const typename Rules::record& record) {
    // The check is by address. An admission with equal contents at another address is not served
    // and takes the scan below, which gives the same position.
    if (lookup != nullptr && lookup->serves(admission)) {
        return Rules::listed(*lookup, record);
    }
    const std::vector<typename Rules::record>& list = Rules::list(admission);
    const auto found = std::find_if(list.begin(), list.end(), [&](const typename Rules::record& listed) {
        return Rules::same_identity(listed, record);
    });
    // The distance from the start is the zero-based position, so a match on the third element
    // gives 2.
    return found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
}

// A record whose identity is known: counted, then a duplicate or a collision.
template <typename Rules>
bool judge_known(owner_admission& admission, const typename Rules::record& known,
                 const typename Rules::record& record) {
    // Counted before the comparison, so a collision raises the counters just as a duplicate does.
    admission.explicitComparisons = detail::saturating_add(admission.explicitComparisons, 1);
    if constexpr (Rules::payload) {
        admission.payloadComparisons = detail::saturating_add(admission.payloadComparisons, 1);
    }
    // A duplicate succeeds without being appended, which keeps a second copy out of the
    // admission's lists.
    if (Rules::equal(known, record)) {
        return true;
    }
    // The message is set only on this path; a duplicate leaves whatever the admission already
    // holds.
    admission.message = Rules::collision(record);
    return false;
}

// The latest generation of the image's id among the admission's new images; 0
// when it has none.
std::int32_t latest_listed_generation(admission_lookup* lookup, const owner_admission& admission,
                                      const std::string& id) {
    if (lookup != nullptr && lookup->serves(admission)) {
        return lookup->latest_listed_generation(id);
    }
    // Starting from 0 means that negative generations cannot show in the result, which matches the
    // floor of 0 in the indexed version.
    std::int32_t latest = 0;
    for (const render_image& image : admission.images) {
        if (image.id == id) {
            latest = std::max(latest, image.generation);
        }
    }
    return latest;
}

// Settles one record in a fixed order: known rows, records already listed, for images the
// generation, then validation, and last the append. True means either a duplicate or a newly
// listed record, so the result alone does not tell whether the list grew. False leaves the reason
// in admission.message and the list unchanged.
template <typename Rules>
bool admit(const store& s, admission_lookup* lookup, owner_admission& admission, admission_staging& staging,
           typename Rules::record record) {
    // A row from 0 up means the identity is already stored or staged, and the admission's own list
    // need not be searched.
    const std::int32_t row = Rules::find(s, admission, staging, record);
    if (row >= 0) {
        // The record returned by known is a temporary that lives until the call ends, which is
        // long enough for judge_known to compare it.
        return judge_known<Rules>(admission, Rules::known(s, staging, row), record);
    }
    const std::int32_t listed = listed_position<Rules>(lookup, admission, record);
    if (listed >= 0) {
        // Passes a reference into the list. This holds because judge_known changes only the
        // counters and the message and appends nothing.
        return judge_known<Rules>(admission, Rules::list(admission)[static_cast<std::size_t>(listed)], record);
    }
    // The branch is compiled for images only, so the other record types do not need a generation
    // member.
    if constexpr (std::is_same_v<typename Rules::record, render_image>) {
        // Takes the larger of what the store reports and what this admission has listed. With 5
        // from the store and 7 listed, latest is 7, so an image of generation 6 is refused as
        // regressed from 7 to 6, while 8 goes on to validation.
        const std::int32_t latest = std::max(s.latest_image_generation(admission, staging, record.id),
                                             latest_listed_generation(lookup, admission, record.id));
        // A latest of 0 stands for no earlier generation, so the first image of an id is not
        // refused here whatever its generation; validation has the say.
        if (latest > 0 && record.generation < latest) {
            admission.message = format_message("retained image {0} generation regressed from {1} to {2}",
                                               {record.id, std::to_string(latest), std::to_string(record.generation)});
            return false;
        }
    }
    // An empty message means valid. Duplicates, collisions and regressions have returned by now,
    // so validations counts only records that were really validated, whether they passed or not.
    std::string message = Rules::validate(record);
    admission.validations = detail::saturating_add(admission.validations, 1);
    if (!message.empty()) {
        admission.message = std::move(message);
        return false;
    }
    // The record is moved, so this must stay the last use of it. A lookup serving this admission
    // picks up the new element at its next query of this kind.
    Rules::list(admission).push_back(std::move(record));
    return true;
}

// A found row, or else the unified row of the first new record of the
// admission with the identity (after the stored and the staged rows), or -1.
template <typename Rules>
std::int32_t resolve(admission_lookup* lookup, owner_admission& admission, std::int32_t found,
                     const typename Rules::record& wanted, std::int32_t stored, std::size_t staged) {
    // A stored or staged row wins over a listed record, and the two counts passed in are then not
    // needed.
    if (found >= 0) {
        return found;
    }
    const std::int32_t listed = listed_position<Rules>(lookup, admission, wanted);
    // The identity is unknown everywhere, and the caller gets -1 in place of a row.
    if (listed < 0) {
        return -1;
    }
    // Unified rows run through the stored rows, then the staged ones, then the new records. With
    // 10 stored and 3 staged, the listed record at position 2 gets row 15.
    return detail::saturated(static_cast<std::int64_t>(listed) + stored + static_cast<std::int64_t>(staged));
}

}  // namespace

bool retained_resource_store::admit_paint(owner_admission& admission, admission_staging& staging,
                                          render_paint paint) const {
    // active_lookup_ is passed as it stands. If it is null or serves another admission, the search
    // falls back to the scan and the outcome is the same.
    return admit<paint_rules>(*this, active_lookup_, admission, staging, std::move(paint));
}

bool retained_resource_store::admit_image(owner_admission& admission, admission_staging& staging,
                                          render_image image) const {
    // The image is moved in and is not handed back: after a refusal the caller has only the
    // admission's message to go by.
    return admit<image_rules>(*this, active_lookup_, admission, staging, std::move(image));
}

bool retained_resource_store::admit_glyph(owner_admission& admission, admission_staging& staging,
                                          render_glyph_alpha glyph) const {
    return admit<glyph_rules>(*this, active_lookup_, admission, staging, std::move(glyph));
}

bool retained_resource_store::admit_clip(owner_admission& admission, admission_staging& staging,
                                         render_clip clip) const {
    // Clips skip the generation step, so a new id goes straight from the two searches to
    // validation.
    return admit<clip_rules>(*this, active_lookup_, admission, staging, std::move(clip));
}

bool retained_resource_store::admit_transform(owner_admission& admission, admission_staging& staging,
                                              render_transform transform) const {
    return admit<transform_rules>(*this, active_lookup_, admission, staging, std::move(transform));
}

std::int32_t retained_resource_store::resolve_paint(owner_admission& admission, admission_staging& staging,
                                                    std::string id) const {
    // The lookup has to run before the id is moved into wanted below, since the moved-from string
    // can no longer serve as a key.
    const std::int32_t found = find_paint(admission, staging, id);
    // Only the identity is filled in; the search among the listed paints reads nothing else of
    // this record.
    render_paint wanted;
    wanted.id = std::move(id);
    return resolve<paint_rules>(active_lookup_, admission, found, wanted, paint_count(), staging.staged_paints.size());
}

std::int32_t retained_resource_store::resolve_image(owner_admission& admission, admission_staging& staging,
                                                    std::string id, std::int32_t generation) const {
    const std::int32_t found = find_image(admission, staging, id, generation);
    render_image wanted;
    wanted.id = std::move(id);
    // Both parts of the identity must be set here. With the default generation left in place, the
    // search would look for a different image.
    wanted.generation = generation;
    return resolve<image_rules>(active_lookup_, admission, found, wanted, image_count(), staging.staged_images.size());
}

std::int32_t retained_resource_store::resolve_glyph(owner_admission& admission, admission_staging& staging,
                                                    std::string id) const {
    const std::int32_t found = find_glyph(admission, staging, id);
    render_glyph_alpha wanted;
    wanted.id = std::move(id);
    // The stored count and the staged size must belong to the same kind as the rules, because
    // together they are the offset added to the listed position.
    return resolve<glyph_rules>(active_lookup_, admission, found, wanted, glyph_count(), staging.staged_glyphs.size());
}

std::int32_t retained_resource_store::resolve_clip(owner_admission& admission, admission_staging& staging,
                                                   std::string id) const {
    // find_clip covers the stored and staged rows; a clip that this admission has just listed is
    // left to resolve.
    const std::int32_t found = find_clip(admission, staging, id);
    render_clip wanted;
    wanted.id = std::move(id);
    return resolve<clip_rules>(active_lookup_, admission, found, wanted, clip_count(), staging.staged_clips.size());
}

std::int32_t retained_resource_store::resolve_transform(owner_admission& admission, admission_staging& staging,
                                                        std::string id) const {
    const std::int32_t found = find_transform(admission, staging, id);
    render_transform wanted;
    wanted.id = std::move(id);
    // These two numbers matter only when the transform is found among the admission's new records.
    return resolve<transform_rules>(active_lookup_, admission, found, wanted, transform_count(),
                                    staging.staged_transforms.size());
}

}  // namespace orvo
