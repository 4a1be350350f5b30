// Admitting delta records: duplicates and identity collisions of every kind,
// against the store and against the admission's own earlier records; image
// identity and generation rules; validation and its counters.
#include <gtest/gtest.h>

#include <functional>

#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

// One kind's known record, an equal copy, a record of the same identity that
// differs, and the collision message for it.
struct kind_case {
    // Shown by SCOPED_TRACE, so a failure inside the loops tells which kind it came from.
    std::string name;
    std::function<void(resource_delta&)> add_known;
    std::function<void(resource_delta&)> add_changed;
    std::string collision;
    // True for images and glyphs, whose comparison is also expected to count as a payload
    // comparison.
    bool payload;
};

// The changed record keeps what identifies its kind, which is the id, plus the generation for an
// image, and differs in one further argument. Without the same identity it would be admitted as
// new instead of colliding.
std::vector<kind_case> kind_cases() {
    return {
        {"paint", [](resource_delta& d) { d.paints.push_back(test::paint("p1")); },
         [](resource_delta& d) { d.paints.push_back(test::paint("p1", 50)); },
         "retained paint identity collision for p1", false},
        {"image", [](resource_delta& d) { d.images.push_back(test::image("img", 3)); },
         [](resource_delta& d) { d.images.push_back(test::image("img", 3, "ffffffffffffffff")); },
         "retained image identity collision for img@3", true},
        {"glyph", [](resource_delta& d) { d.glyphs.push_back(test::glyph(test::glyph_id(7))); },
         [](resource_delta& d) { d.glyphs.push_back(test::glyph(test::glyph_id(7), "01020304")); },
         "retained glyph identity collision for " + test::glyph_id(7), true},
        {"clip", [](resource_delta& d) { d.clips.push_back(test::clip("c1")); },
         [](resource_delta& d) { d.clips.push_back(test::clip("c1", 3)); }, "retained clip identity collision for c1",
         false},
        {"transform", [](resource_delta& d) { d.transforms.push_back(test::transform("t1")); },
         [](resource_delta& d) { d.transforms.push_back(test::transform("t1", 90)); },
         "retained transform identity collision for t1", false},
    };
}

// Binds w1 with the case's known record into the store; returns that delta.
resource_delta holding(retained_resource_store& store, const kind_case& c) {
    resource_delta known = test::delta();
    c.add_known(known);
    // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function returning void.
    // Revision 0 fits because the store passed in has had no bind yet; afterwards it stands at
    // revision 1.
    EXPECT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), known, 0).ok);
    return known;
}

// Counts what an admission would add to the store. Duplicates are compared but not listed, so they
// do not show up here.
std::size_t new_records(const owner_admission& a) {
    return a.paints.size() + a.images.size() + a.glyphs.size() + a.clips.size() + a.transforms.size();
}

class AdmitRecords : public ::testing::Test {
protected:
    // Built anew for each test by gtest, so every test starts at revision 0 with nothing bound.
    retained_resource_store store{test::surface};

    // A bind of w2, which binds nothing else, prepared against the store.
    owner_admission prepare(const resource_delta& delta) {
        // Preparing changes nothing in the store, so one test can prepare the same unbound owner
        // w2 many times at the same revision.
        return store.prepare_admission(test::fragment("w2", 1, {100}), delta, store.current_revision(), true);
    }

    // Passes revision 0, so it has to be the first bind of a test. ASSERT leaves only this helper
    // when it fails; the calling test runs on.
    void hold(const resource_delta& delta) { ASSERT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), delta, 0).ok); }
};

TEST_F(AdmitRecords, DuplicateOfAStoredRecord) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        // A store per case, because holding binds w1 at revision 0 and that works once per store.
        retained_resource_store fresh(test::surface);
        const resource_delta known = holding(fresh, c);
        const owner_admission a =
            fresh.prepare_admission(test::fragment("w2", 1, {100}), known, fresh.current_revision(), true);
        EXPECT_TRUE(a.ok);
        // The delta holds one record and the store knows it, so there is one comparison and, for
        // images and glyphs, one payload comparison.
        EXPECT_EQ(a.explicitComparisons, 1);
        EXPECT_EQ(a.payloadComparisons, c.payload ? 1 : 0);
        // A record equal to a stored one is not validated a second time.
        EXPECT_EQ(a.validations, 0);
        EXPECT_EQ(new_records(a), 0u);
        // The commit writes no row for it.
        const std::int32_t entries = fresh.entry_count();
        EXPECT_TRUE(fresh.bind_owner(test::fragment("w2", 1, {100}), known, fresh.current_revision()).ok);
        // The bind adds an owner and a command, yet the count is expected to stay put: it follows
        // resource rows only.
        EXPECT_EQ(fresh.entry_count(), entries);
    }
}

TEST_F(AdmitRecords, CollisionWithAStoredRecord) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        retained_resource_store fresh(test::surface);
        const resource_delta known = holding(fresh, c);
        resource_delta changed = test::delta();
        c.add_changed(changed);
        const owner_admission a =
            fresh.prepare_admission(test::fragment("w2", 1, {100}), changed, fresh.current_revision(), true);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, c.collision);
        EXPECT_EQ(a.explicitComparisons, 1);
        EXPECT_EQ(a.payloadComparisons, c.payload ? 1 : 0);
        // The collision is found by comparing with the stored record, before validation would run.
        EXPECT_EQ(a.validations, 0);
        // The preflight result carries the unchanged revision 1 and zero counters, although the
        // admission itself counted a comparison. The three zeros stand for validations, explicit
        // comparisons and payload comparisons.
        EXPECT_EQ(fresh.preflight_bind_owner(test::fragment("w2", 1, {100}), changed, fresh.current_revision()),
                  (store_operation_result{false, 1, 0, 0, 0, c.collision}));
    }
}

TEST_F(AdmitRecords, RepeatedWithinOneDelta) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        resource_delta twice = test::delta();
        c.add_known(twice);
        c.add_known(twice);
        // The store is empty here, so the second copy can only be recognised from the admission's
        // own list: the first is validated and listed, the second compared and dropped.
        const owner_admission same = prepare(twice);
        EXPECT_TRUE(same.ok);
        EXPECT_EQ(same.validations, 1);
        EXPECT_EQ(same.explicitComparisons, 1);
        EXPECT_EQ(same.payloadComparisons, c.payload ? 1 : 0);
        EXPECT_EQ(new_records(same), 1u);

        resource_delta differing = test::delta();
        c.add_known(differing);
        c.add_changed(differing);
        const owner_admission collided = prepare(differing);
        EXPECT_FALSE(collided.ok);
        EXPECT_EQ(collided.message, c.collision);
        // One validation belongs to the first record. The second is refused on comparison and
        // never reaches its own.
        EXPECT_EQ(collided.validations, 1);
        EXPECT_EQ(collided.explicitComparisons, 1);
        EXPECT_EQ(new_records(collided), 1u);  // the first stays admitted
    }
}

TEST_F(AdmitRecords, ImagesAreIdentifiedByIdAndGeneration) {
    resource_delta d = test::delta();
    d.images = {test::image("img", 1), test::image("img", 2)};
    const owner_admission a = prepare(d);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.images.size(), 2u);
    EXPECT_EQ(a.validations, 2);
    // The generation is part of the identity, so the second image finds no record to be compared
    // with.
    EXPECT_EQ(a.explicitComparisons, 0);

    // Both are rows, each with its own key; the latest key names the second.
    ASSERT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), d, 0).ok);
    EXPECT_EQ(store.image_count(), 2);
    // Each text in a key is preceded by its length: image-generation has 16 characters and img has
    // 3. The generation closes the key, and the value found is the row.
    EXPECT_EQ(store.find_key("16:image-generation:3:img:1"), 0);
    EXPECT_EQ(store.find_key("16:image-generation:3:img:2"), 1);
    // The latest key always ends in 0, so a newer generation overwrites its value instead of
    // adding a key. It now gives row 1, the image of generation 2.
    EXPECT_EQ(store.find_key("12:image-latest:3:img:0"), 1);
    // Two images of 8 bytes each.
    EXPECT_EQ(store.payload_total(), 16);
}

TEST_F(AdmitRecords, ImageGenerationRegression) {
    resource_delta backwards = test::delta();
    backwards.images = {test::image("img", 2), test::image("img", 1)};
    const owner_admission a = prepare(backwards);
    EXPECT_EQ(a.message, "retained image img generation regressed from 2 to 1");
    // Generation 2 was validated and admitted; generation 1 was refused before its validation.
    EXPECT_EQ(a.validations, 1);

    resource_delta zero = test::delta();
    zero.images = {test::image("img", 0)};
    // No generation of img is known yet, so the regression check has nothing to compare with and
    // validation refuses the zero.
    EXPECT_EQ(prepare(zero).message, "render image img requires a positive generation");

    resource_delta held = test::delta();
    held.images = {test::image("img", 3), test::image("img", 5)};
    hold(held);
    // The same delta now gets another message: with generation 5 stored, the regression check
    // comes first and validation is not reached.
    EXPECT_EQ(prepare(zero).message, "retained image img generation regressed from 5 to 0");

    resource_delta duplicate = test::delta();
    duplicate.images = {test::image("img", 3)};
    const owner_admission dup = prepare(duplicate);
    // Generation 3 lies below the latest 5 but is itself stored, and the lookup by identity comes
    // before the regression check. Resending an old, equal image is therefore accepted.
    EXPECT_TRUE(dup.ok);
    EXPECT_EQ(dup.explicitComparisons, 1);

    resource_delta between = test::delta();
    between.images = {test::image("img", 4)};
    const owner_admission refused = prepare(between);
    EXPECT_EQ(refused.message, "retained image img generation regressed from 5 to 4");
    // Generation 4 was never stored, so it is not a duplicate, and being below 5 it is refused
    // without a validation.
    EXPECT_EQ(refused.validations, 0);

    // The same generation as the latest is no regression; another id is free.
    resource_delta same = test::delta();
    same.images = {test::image("img", 5, "ffffffffffffffff")};
    EXPECT_EQ(prepare(same).message, "retained image identity collision for img@5");
    resource_delta other = test::delta();
    other.images = {test::image("other", 1)};
    EXPECT_TRUE(prepare(other).ok);
    resource_delta newer = test::delta();
    newer.images = {test::image("img", 6), test::placeholder_image("img", 6)};
    // Both images carry generation 6, so the second meets the first in the admission's own list
    // and differs from it.
    EXPECT_EQ(prepare(newer).message, "retained image identity collision for img@6");
}

// The latest generation is the largest seen so far, whichever came last, and
// even a latest generation of 1 is one to regress from; with none seen, no
// generation regresses.
TEST_F(AdmitRecords, RegressionFromTheLargestGenerationSoFar) {
    // Sends images of one id in the given order through a single admission and returns its
    // message, which is "ok" when nothing is refused.
    const auto message = [&](std::vector<std::int32_t> generations) {
        resource_delta d = test::delta();
        for (const std::int32_t generation : generations) {
            d.images.push_back(test::image("img", generation));
        }
        return prepare(d).message;
    };
    // After 1 and 3 the latest is 3, so 2 is measured against 3 and not against the first image.
    EXPECT_EQ(message({1, 3, 2}), "retained image img generation regressed from 3 to 2");
    EXPECT_EQ(message({1, 0}), "retained image img generation regressed from 1 to 0");
    EXPECT_EQ(message({-1}), "render image img requires a positive generation");
    resource_delta held = test::delta();
    held.images = {test::image("img", 1)};
    hold(held);
    EXPECT_EQ(message({0}), "retained image img generation regressed from 1 to 0");
    // Generation 2 is new and becomes the latest. Generation 1 would then regress, but it is found
    // in the store first and passes as equal.
    EXPECT_EQ(message({2, 1}), "ok");  // 1 is the stored one, a duplicate
}

TEST_F(AdmitRecords, ValidationCountsEveryRunOnANewRecord) {
    resource_delta d = test::delta();
    // The third id is one character over the limit of 256.
    d.paints = {test::paint("a"), test::paint("b"), test::paint(test::repeat("x", 257))};
    const owner_admission a = prepare(d);
    EXPECT_EQ(a.message, "retained paint id exceeds 256 bytes");
    // The failing run counts as well: a and b pass, the long id fails, which makes 3 runs but just
    // 2 admitted paints.
    EXPECT_EQ(a.validations, 3);
    EXPECT_EQ(a.paints.size(), 2u);

    resource_delta identity = test::delta();
    identity.transforms = {test::transform("identity")};
    EXPECT_EQ(prepare(identity).message,
              "render transform id identity is reserved for the built-in identity transform");

    // A collision is reported even when the record would also fail validation.
    hold([] {
        resource_delta held = test::delta();
        held.paints = {test::paint("p1")};
        return held;
    }());
    resource_delta invalid = test::delta();
    render_paint bad = test::paint("p1");
    bad.red = 300;
    invalid.paints = {bad};
    const owner_admission collided = prepare(invalid);
    EXPECT_EQ(collided.message, "retained paint identity collision for p1");
    // Zero shows that the range of red was never looked at.
    EXPECT_EQ(collided.validations, 0);
}

TEST_F(AdmitRecords, KindsAreAdmittedInOrderAndStopAtTheFirstRefusal) {
    resource_delta d = test::delta();
    d.paints = {test::paint("p")};
    d.images = {test::image("img", 1)};
    render_glyph_alpha bad_glyph = test::glyph(test::glyph_id(1));
    bad_glyph.source.clear();
    d.glyphs = {bad_glyph};
    // Also invalid, with its empty id, so that the test would notice if clips were judged before
    // glyphs.
    render_clip bad_clip = test::clip("");
    d.clips = {bad_clip};
    const owner_admission a = prepare(d);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.message, "render glyph alpha resource " + test::glyph_id(1) + " requires a source");
    // Paint, image and the failing glyph make 3; the clip is never reached.
    EXPECT_EQ(a.validations, 3);
    EXPECT_EQ(a.paints.size(), 1u);
    EXPECT_EQ(a.images.size(), 1u);
    EXPECT_TRUE(a.glyphs.empty());
    // The commands are bound after the resources, so a refused resource leaves the binding without
    // a sequence or a command.
    EXPECT_EQ(a.ownerBinding.firstSequence, -1);
    EXPECT_TRUE(a.ownerBinding.commands.empty());
}

// Called directly, outside a preflight, the admit operations judge against the
// admission's lists exactly as inside one.
TEST_F(AdmitRecords, DirectCallsOnAnAdmission) {
    owner_admission admission = initial_admission("w", 1);
    // An empty staging, so whatever is recognised below comes from the admission's own lists.
    admission_staging staging(1);
    EXPECT_TRUE(store.admit_paint(admission, staging, test::paint("a")));
    EXPECT_TRUE(store.admit_paint(admission, staging, test::paint("a")));
    EXPECT_FALSE(store.admit_paint(admission, staging, test::paint("a", 1)));
    EXPECT_EQ(admission.message, "retained paint identity collision for a");
    // The collision just before returned false and set the message, yet later calls still admit
    // records. Stopping at the first refusal is up to whoever makes the calls.
    EXPECT_TRUE(store.admit_image(admission, staging, test::image("i", 4)));
    EXPECT_FALSE(store.admit_image(admission, staging, test::image("i", 3)));
    EXPECT_EQ(admission.message, "retained image i generation regressed from 4 to 3");
    EXPECT_TRUE(store.admit_glyph(admission, staging, test::glyph(test::glyph_id(2))));
    EXPECT_TRUE(store.admit_clip(admission, staging, test::clip("c")));
    EXPECT_TRUE(store.admit_transform(admission, staging, test::transform("t")));
    // A record of another identity is new, whatever was admitted before it.
    EXPECT_TRUE(store.admit_image(admission, staging, test::image("j", 4)));
    EXPECT_TRUE(store.admit_glyph(admission, staging, test::glyph(test::glyph_id(3))));
    EXPECT_TRUE(store.admit_clip(admission, staging, test::clip("d", 1)));
    EXPECT_TRUE(store.admit_transform(admission, staging, test::transform("u", 1)));
    // Five from the first round (paint a, image i at 4, one glyph, one clip, one transform) and
    // four from the second. The equal paint, the collision and the regression add none.
    EXPECT_EQ(admission.validations, 5 + 4);
    // Both come from the second and third paint a. The image at generation 3 has a different
    // identity from the one at 4, so it was not compared.
    EXPECT_EQ(admission.explicitComparisons, 2);
    EXPECT_EQ(admission.indexProbes, 0);  // the store holds nothing
    // With no generation known for its id, an image below 1 is a validation
    // failure, not a regression.
    EXPECT_FALSE(store.admit_image(admission, staging, test::image("k", -1)));
    EXPECT_EQ(admission.message, "render image k requires a positive generation");

    // Counters stop at the largest value.
    admission.explicitComparisons = test::int_max;
    admission.validations = test::int_max;
    // Paint a is already listed and would raise the comparisons; paint b is new and would raise
    // the validations. Each call thus pushes one full counter, which has to stay put instead of
    // overflowing to a negative number.
    EXPECT_TRUE(store.admit_paint(admission, staging, test::paint("a")));
    EXPECT_TRUE(store.admit_paint(admission, staging, test::paint("b")));
    EXPECT_EQ(admission.explicitComparisons, test::int_max);
    EXPECT_EQ(admission.validations, test::int_max);
}

TEST_F(AdmitRecords, RecordsStagedByAnEarlierItemAreKnown) {
    admission_staging staging(1);
    staging.staged_paints = {test::paint("sp")};
    // The record and its key have to be staged together: the key leads to row 0, the first staged
    // paint over an empty store. Paints have no generation, so their keys end in 0.
    put_index_key(staging.resource_keys, "5:paint:2:sp:0", 0);
    owner_admission admission = initial_admission("w", 1);
    EXPECT_TRUE(store.admit_paint(admission, staging, test::paint("sp")));
    EXPECT_EQ(admission.explicitComparisons, 1);
    EXPECT_FALSE(store.admit_paint(admission, staging, test::paint("sp", 3)));
    EXPECT_EQ(admission.message, "retained paint identity collision for sp");
    // A staged record belongs to the earlier item. Listing it again here would store it twice.
    EXPECT_TRUE(admission.paints.empty());
}

}  // namespace
}  // namespace orvo
