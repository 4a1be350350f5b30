// The store object: construction and state, counts and totals, lookups and
// their probes, row readers (also outside their tables), owner and command
// queries, close and the diagnostics line.
#include <gtest/gtest.h>

#include "orvo/render_resources/signatures.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "orvo/runtime/message.h"
#include "store_samples.h"

namespace orvo {
namespace {

using test::open_store;

// Only surface, state and revision vary here; every counter is fixed at 0. The line therefore fits
// a new store, or one closed before it admitted anything, but not one closed after a bind, since
// close keeps the running counters.
std::string fresh_line(const std::string& surface, const std::string& state, int revision) {
    return "retained-resource-store-v1: surface=" + surface + "; state=" + state +
           "; revision=" + std::to_string(revision) +
           "; entries=0; owners=0; commands=0; payload=0; validations=0; explicit-comparisons=0; "
           "payload-comparisons=0; admissions=0; rejections=operation-results-only";
}

// w1 bound with commands 1..3 using a paint, an image, a glyph, a clip and a
// transform, all new in the same delta.
void bind_sample(retained_resource_store& store) {
    // The fragment starts as three plain rect commands. References not set below keep their
    // defaults, and the readers later report those as row -1.
    owner_fragment f = test::fragment("w1", 1, {1, 2, 3});
    f.commands[0].paintId = "p";
    f.commands[0].clipId = "c";
    f.commands[1].kind = "image";
    f.commands[1].resourceId = "img";
    // The generation is part of the image's index key, so it has to agree with the generation of
    // the image put in the delta below.
    f.commands[1].imageGeneration = 1;
    f.commands[1].transformId = "t";
    f.commands[2].kind = "glyphAlpha";
    f.commands[2].resourceId = test::glyph_id(1);
    resource_delta d = test::delta();
    // One record of each kind gives 5 entries, each at row 0 of its own table. Tests that use this
    // helper rely on those rows and on the payload of 8 + 4 bytes.
    d.paints = {test::paint("p")};
    d.images = {test::image("img", 1)};
    d.glyphs = {test::glyph(test::glyph_id(1))};
    d.clips = {test::clip("c")};
    d.transforms = {test::transform("t")};
    // The bind must name the store's current revision, and its success raises that by one. A fatal
    // assertion in a helper leaves only the helper, so after a failure here the calling test still
    // runs on.
    ASSERT_TRUE(store.bind_owner(f, d, store.current_revision()).ok);
}

TEST(StoreConstruction, FreshStore) {
    const retained_resource_store store("S");
    EXPECT_EQ(store.surface_name(), "S");
    EXPECT_EQ(store.state_name(), "open");
    EXPECT_EQ(store.current_revision(), 0);
    // The bucket count is fixed from construction and does not grow out of the keys: it is 8192
    // with no key stored and is still 8192 after a close.
    EXPECT_EQ(store.index_bucket_count(), 8192);
    EXPECT_EQ(store.index_key_count(), 0);
    EXPECT_EQ(store.index_probe_total(), 0);
    EXPECT_EQ(store.owner_count(), 0);
    EXPECT_EQ(store.entry_count(), 0);
    for (const std::int32_t value :
         {store.command_total(), store.payload_total(), store.validation_total(), store.explicit_comparison_total(),
          store.payload_comparison_total(), store.admission_total(), store.paint_count(), store.image_count(),
          store.glyph_count(), store.clip_count(), store.transform_count()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(store.store_diagnostics(), fresh_line("S", "open", 0));
    // The line's template is offered as it is, for readers of the line.
    EXPECT_EQ(format_message(store_diagnostics_line, {"S", "open", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
              fresh_line("S", "open", 0));
}

// The accepted lengths are 1 to 128. Both edges are tried from inside and outside: 1 and 128 open,
// 0 and 129 give an invalid store instead of a failed construction.
TEST(StoreConstruction, SurfaceNameLength) {
    EXPECT_EQ(retained_resource_store(test::repeat("s", 128)).state_name(), "open");
    EXPECT_EQ(retained_resource_store("s").state_name(), "open");
    const retained_resource_store too_long(test::repeat("s", 129));
    EXPECT_EQ(too_long.state_name(), "invalid");
    // A refused name is kept whole, not cut to the limit, so the store can still report what it
    // was given.
    EXPECT_EQ(too_long.surface_name(), test::repeat("s", 129));
    EXPECT_EQ(retained_resource_store("").state_name(), "invalid");
}

TEST(StoreQueries, RowsOfABoundOwner) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    EXPECT_EQ(store.entry_count(), 5);
    EXPECT_EQ(store.owner_count(), 1);
    EXPECT_EQ(store.command_total(), 3);
    // The image is 2 by 1 pixels at four bytes each, 8 bytes; the glyph is a 2 by 2 mask at one
    // byte each, 4 bytes. Payload counts decoded bytes, not hex digits.
    EXPECT_EQ(store.payload_total(), 8 + 4);
    EXPECT_EQ(store.find_owner("w1"), 0);
    EXPECT_EQ(store.find_owner("w2"), -1);
    // A key is the length of the kind, the kind, the length of the id, the id and a number. Here
    // "paint" has 5 characters and "p" has 1; the lengths keep ids that contain colons from
    // running into the neighbouring parts.
    EXPECT_EQ(store.find_key("5:paint:1:p:0"), 0);
    EXPECT_EQ(store.find_key("16:image-generation:3:img:1"), 0);
    // The number in this key is a constant 0, not a generation: the key maps an image id to the
    // row of its latest generation, and the generation is then read from that row.
    EXPECT_EQ(store.find_key("12:image-latest:3:img:0"), 0);
    // Command keys have an empty id and carry the sequence as the number. Sequence 3 was bound
    // third, so its row is 2.
    EXPECT_EQ(store.find_key("16:command-sequence:0::3"), 2);
    EXPECT_EQ(store.owner_generation(0), 1);

    // A stored command holds the table rows of its resources. Command 0 names a paint and a clip
    // but no image, hence 0, 0 and -1.
    EXPECT_EQ(store.command_paint_row(0), 0);
    EXPECT_EQ(store.command_clip_row(0), 0);
    EXPECT_EQ(store.command_image_row(0), -1);
    EXPECT_EQ(store.command_image_row(1), 0);
    EXPECT_EQ(store.command_transform_row(1), 0);
    EXPECT_EQ(store.command_glyph_row(2), 0);
    EXPECT_EQ(store.command_owner_row(2), 0);
    // These readers take an owner row and a position among that owner's commands. For the first
    // owner the positions equal the rows of the whole command table; for later owners they do not.
    EXPECT_EQ(store.owner_command_paint_row(0, 0), 0);
    EXPECT_EQ(store.owner_command_image_row(0, 1), 0);
    EXPECT_EQ(store.owner_command_glyph_row(0, 2), 0);
    EXPECT_EQ(store.owner_command_clip_row(0, 1), -1);
    EXPECT_EQ(store.owner_command_transform_row(0, 1), 0);

    EXPECT_TRUE(paint_equal(store.stored_paint_at(0), test::paint("p")));
    EXPECT_TRUE(image_equal(store.stored_image_at(0), test::image("img", 1)));
    EXPECT_TRUE(glyph_equal(store.stored_glyph_at(0), test::glyph(test::glyph_id(1))));
    EXPECT_EQ(store.stored_glyph_at(0).format, "a8-unorm-hex");
    EXPECT_TRUE(clip_equal(store.stored_clip_at(0), test::clip("c")));
    EXPECT_TRUE(transform_equal(store.stored_transform_at(0), test::transform("t")));
}

TEST(StoreQueries, FindCommandMatchesTheWholeCommand) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    owner_fragment f = test::fragment("w1", 1, {1, 2, 3});
    // The fragment helper gives a plain command, so the paint and clip set by bind_sample must be
    // repeated before it equals the stored one.
    render_command bound = f.commands[0];
    bound.paintId = "p";
    bound.clipId = "c";
    EXPECT_EQ(store.find_command(bound), 0);
    EXPECT_EQ(store.owner_of_command(bound), 0);
    render_command changed = bound;
    // The sequence still leads to row 0, but the paint differs. A hit on the sequence alone must
    // not count as a match, or a changed command would pass for the bound one.
    changed.paintId = "q";
    EXPECT_EQ(store.find_command(changed), -1);
    EXPECT_EQ(store.owner_of_command(changed), -1);
    render_command unbound = bound;
    unbound.sequence = 9;
    EXPECT_EQ(store.find_command(unbound), -1);
}

// Readers given a row outside their table answer -1 for a row, 0 for another
// number, a default record otherwise.
TEST(StoreQueries, RowsOutsideTheTables) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    const admission_staging staging(1);
    // -1 lies just below each table and 3 just past the three commands. The two extreme values
    // catch a bounds check that first adds the row to an offset or subtracts from it and
    // overflows.
    for (const std::int32_t row : {-1, 3, test::int_max, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(store.command_owner_row(row), -1);
        EXPECT_EQ(store.command_paint_row(row), -1);
        EXPECT_EQ(store.command_image_row(row), -1);
        EXPECT_EQ(store.command_glyph_row(row), -1);
        EXPECT_EQ(store.command_clip_row(row), -1);
        EXPECT_EQ(store.command_transform_row(row), -1);
        EXPECT_EQ(store.owner_generation(row), 0);
        EXPECT_EQ(store.owner_command_paint_row(row, 0), -1);
        EXPECT_EQ(store.owner_command_paint_row(0, row), -1);
        EXPECT_EQ(store.owner_command_image_row(0, row), -1);
        EXPECT_EQ(store.owner_command_glyph_row(0, row), -1);
        EXPECT_EQ(store.owner_command_clip_row(0, row), -1);
        EXPECT_EQ(store.owner_command_transform_row(0, row), -1);
        EXPECT_TRUE(paint_equal(store.stored_paint_at(row), render_paint{}));
        EXPECT_TRUE(image_equal(store.stored_image_at(row), render_image{}));
        EXPECT_TRUE(glyph_equal(store.stored_glyph_at(row), render_glyph_alpha{}));
        EXPECT_TRUE(clip_equal(store.stored_clip_at(row), render_clip{}));
        EXPECT_TRUE(transform_equal(store.stored_transform_at(row), render_transform{}));
        // The staging is empty, so the unified rows end where the store's own rows end, and row 3
        // belongs to neither.
        EXPECT_TRUE(paint_equal(store.unified_paint_at(staging, row), render_paint{}));
        EXPECT_TRUE(image_equal(store.unified_image_at(staging, row), render_image{}));
        EXPECT_TRUE(glyph_equal(store.unified_glyph_at(staging, row), render_glyph_alpha{}));
        EXPECT_TRUE(clip_equal(store.unified_clip_at(staging, row), render_clip{}));
        EXPECT_TRUE(transform_equal(store.unified_transform_at(staging, row), render_transform{}));
    }
    // The position just past an owner's commands is the next owner's first.
    owner_fragment next = test::fragment("w2", 1, {4});
    // The new command takes row 3 of the command table and names the paint already stored at row
    // 0, so the delta can stay empty. Without a paint, a read that strayed into it would also give
    // -1 and go unnoticed.
    next.commands[0].paintId = "p";
    ASSERT_TRUE(store.bind_owner(next, test::delta(), store.current_revision()).ok);
    EXPECT_EQ(store.owner_command_paint_row(1, 0), 0);
    // Row 3 now exists and holds paint row 0, so -1 can only come from checking the position
    // against the owner's own three commands, not against the table's size.
    EXPECT_EQ(store.owner_command_paint_row(0, 3), -1);
}

TEST(StoreQueries, UnifiedRowsReadStoreThenStaging) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    admission_staging staging(1);
    // The store has one paint, so staged paints begin at unified row 1: row 2 is staged index 2 -
    // 1 = 1, "s1". Row 3 is past both and gives a default record with an empty id.
    staging.staged_paints = {test::paint("s0"), test::paint("s1")};
    EXPECT_EQ(store.unified_paint_at(staging, 0).id, "p");
    EXPECT_EQ(store.unified_paint_at(staging, 1).id, "s0");
    EXPECT_EQ(store.unified_paint_at(staging, 2).id, "s1");
    EXPECT_EQ(store.unified_paint_at(staging, 3).id, "");
}

TEST(StoreLookups, StagingFirstThenTheCountedStoreIndex) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    // Lookups made for an admission add their steps to that admission. The store's own total is
    // noted here to show at the end that it did not move.
    const std::int32_t store_probes = store.index_probe_total();
    owner_admission admission = initial_admission("w2", 1);
    admission_staging staging(1);
    put_index_key(staging.resource_keys, "5:paint:2:sp:0", 1);
    // The key is found in the staging index, so the store's index is not walked and the admission
    // counts nothing. The single step is counted by the staging index itself.
    EXPECT_EQ(store.find_paint(admission, staging, "sp"), 1);
    EXPECT_EQ(admission.indexProbes, 0);
    EXPECT_EQ(staging.resource_keys.probe_count, 1);

    EXPECT_EQ(store.find_paint(admission, staging, "p"), 0);
    EXPECT_EQ(admission.indexProbes, 1);
    EXPECT_EQ(store.find_image(admission, staging, "img", 1), 0);
    // A stored id with another generation is a miss, since the generation is part of the key.
    EXPECT_EQ(store.find_image(admission, staging, "img", 2), -1);
    EXPECT_EQ(store.find_glyph(admission, staging, test::glyph_id(1)), 0);
    EXPECT_EQ(store.find_clip(admission, staging, "c"), 0);
    EXPECT_EQ(store.find_transform(admission, staging, "t"), 0);
    EXPECT_EQ(store.latest_image_generation(admission, staging, "img"), 1);
    // An unknown image has latest generation 0, not the -1 that the row lookups use for a miss.
    EXPECT_EQ(store.latest_image_generation(admission, staging, "nothing"), 0);
    EXPECT_GE(admission.indexProbes, 7);  // each found key at least one step
    EXPECT_EQ(store.index_probe_total(), store_probes);

    staging.staged_images = {test::image("img", 4)};
    put_index_key(staging.resource_keys, "12:image-latest:3:img:0", 1);  // the staged image's unified row
    // The store has one image, so unified row 1 is staged index 0, with generation 4. The staged
    // entry wins over generation 1 in the store.
    EXPECT_EQ(store.latest_image_generation(admission, staging, "img"), 4);

    // A staged row that names no staged image: below the store's rows or past
    // the staged ones. The image dropped last keeps its place in memory, so a
    // read one past the end would find its generation 9.
    staging.staged_images.push_back(test::image("img", 9));
    staging.staged_images.pop_back();
    // Row 0 is the store's image, and row 2 would be staged index 1 where only index 0 exists.
    // Both give 0; the lookup does not fall back to the store's generation 1.
    for (const std::int32_t row : {0, 2}) {
        SCOPED_TRACE(row);
        put_index_key(staging.resource_keys, "12:image-latest:3:img:0", row);
        EXPECT_EQ(store.latest_image_generation(admission, staging, "img"), 0);
    }
}

// In a store without images the first staged image has the unified row 0.
TEST(StoreLookups, LatestGenerationOfAnImageStagedAtRowZero) {
    const retained_resource_store store(test::surface);
    owner_admission admission = initial_admission("w", 1);
    admission_staging staging(1);
    staging.staged_images = {test::image("img", 3)};
    // With no stored images, row 0 minus 0 is staged index 0, so row 0 has to be accepted as
    // staged. A check that took only positive rows would lose this image.
    put_index_key(staging.resource_keys, "12:image-latest:3:img:0", 0);
    EXPECT_EQ(store.latest_image_generation(admission, staging, "img"), 3);
    EXPECT_EQ(admission.indexProbes, 0);
}

// Counted lookups report exactly the nodes a walk of the chain from its head
// visits: keys of one bucket are found after as many steps as were put after
// them, plus one.
TEST(StoreLookups, ProbeCountsFollowTheChains) {
    open_store store(test::surface);
    // Keys that differ only in a byte outside the alphabet share a bucket.
    store.put_key("k a", 1);
    // New keys go to the head of the chain. After the third put it runs "k#a", "k+a", "k a", which
    // is the order the step counts below depend on.
    store.put_key("k+a", 2);
    store.put_key("k#a", 3);
    store.put_key("other", 4);
    EXPECT_EQ(store.index_key_count(), 4);
    EXPECT_EQ(store.index_probe_total(), 0 + 1 + 2 + 0);  // a new key walks the whole chain

    owner_admission admission = initial_admission("w", 1);
    EXPECT_EQ(store.find_key_counted(admission, "k#a"), 3);
    EXPECT_EQ(admission.indexProbes, 1);
    EXPECT_EQ(store.find_key_counted(admission, "k a"), 1);
    EXPECT_EQ(admission.indexProbes, 1 + 3);
    // This absent key shares the bucket, so the miss costs all three nodes and the sum reaches 7.
    EXPECT_EQ(store.find_key_counted(admission, "k*a"), -1);
    EXPECT_EQ(admission.indexProbes, 1 + 3 + 3);
    // The plain lookup takes no admission, so the count below stays at 7.
    EXPECT_EQ(store.find_key("k+a"), 2);
    EXPECT_EQ(admission.indexProbes, 7);

    // Overwriting keeps one node and counts the steps to it.
    const std::int32_t before = store.index_probe_total();
    // "k+a" is second in the chain, so finding it to overwrite costs 2 steps.
    store.put_key("k+a", 9);
    EXPECT_EQ(store.find_key("k+a"), 9);
    EXPECT_EQ(store.index_key_count(), 4);
    EXPECT_EQ(store.index_probe_total(), before + 2);
    // The first key put is node 0, found at the end of its chain.
    store.put_key("k a", 7);
    // Node 0 has to be told apart from the end of a chain. If 0 meant the end, this put would miss
    // the key and add a fifth node.
    EXPECT_EQ(store.find_key("k a"), 7);
    EXPECT_EQ(store.index_key_count(), 4);
    EXPECT_EQ(store.index_probe_total(), before + 2 + 3);
    EXPECT_EQ(store.find_owner_counted(admission, "w"), -1);
}

TEST(StoreClose, EmptiesTablesAndKeepsTheCounters) {
    retained_resource_store store(test::surface);
    bind_sample(store);
    const std::int32_t probes = store.index_probe_total();
    const std::int32_t validations = store.validation_total();
    // Guards the comparison after the close: were the count 0 already, a close that reset it would
    // go unseen.
    ASSERT_GT(validations, 0);
    EXPECT_EQ(store.store_diagnostics(),
              "retained-resource-store-v1: surface=main; state=open; revision=1; entries=5; owners=1; commands=3; "
              "payload=12; validations=5; explicit-comparisons=0; payload-comparisons=0; admissions=1; "
              "rejections=operation-results-only");
    // Closing counts as a change and moves the revision from 1 to 2. Contents such as entries,
    // owners, commands and payload drop to 0, while validations, admissions and probes stay.
    EXPECT_TRUE(store.close_store());
    EXPECT_EQ(store.state_name(), "closed");
    EXPECT_EQ(store.current_revision(), 2);
    EXPECT_EQ(store.entry_count(), 0);
    EXPECT_EQ(store.owner_count(), 0);
    EXPECT_EQ(store.index_key_count(), 0);
    EXPECT_EQ(store.command_owner_row(0), -1);
    EXPECT_EQ(store.command_paint_row(0), -1);
    EXPECT_EQ(store.command_total(), 0);
    EXPECT_EQ(store.payload_total(), 0);
    EXPECT_EQ(store.validation_total(), validations);
    EXPECT_EQ(store.admission_total(), 1);
    EXPECT_EQ(store.index_bucket_count(), 8192);
    EXPECT_EQ(store.index_probe_total(), probes);
    EXPECT_EQ(store.store_diagnostics(),
              "retained-resource-store-v1: surface=main; state=closed; revision=2; entries=0; owners=0; commands=0; "
              "payload=0; validations=5; explicit-comparisons=0; payload-comparisons=0; admissions=1; "
              "rejections=operation-results-only");
    // A second close also reports success but changes nothing, so the revision stays at 2.
    EXPECT_TRUE(store.close_store());
    EXPECT_EQ(store.current_revision(), 2);
}

// A repeated paint counts an explicit comparison but no payload comparison,
// so the two totals stand apart in the line.
TEST(StoreDiagnostics, EachTotalInItsPlace) {
    retained_resource_store store(test::surface);
    resource_delta d = test::delta();
    d.paints = {test::paint("p")};
    d.images = {test::image("img", 1)};
    ASSERT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), d, 0).ok);
    // Only the paint is sent again. It is compared with the stored one instead of validated, so
    // validations stay at 2 from the first bind, explicit comparisons become 1, and entries and
    // payload do not grow.
    d.images.clear();
    ASSERT_TRUE(store.bind_owner(test::fragment("w2", 1, {2, 3}), d, 1).ok);
    EXPECT_EQ(store.store_diagnostics(),
              "retained-resource-store-v1: surface=main; state=open; revision=2; entries=2; owners=2; commands=3; "
              "payload=8; validations=2; explicit-comparisons=1; payload-comparisons=0; admissions=2; "
              "rejections=operation-results-only");
}

TEST(StoreClose, InvalidStoreCloses) {
    retained_resource_store store("");
    // Close does not require an open store: an invalid one goes to closed as well, and its
    // revision moves from 0 to 1.
    EXPECT_TRUE(store.close_store());
    EXPECT_EQ(store.state_name(), "closed");
    EXPECT_EQ(store.current_revision(), 1);
    EXPECT_EQ(store.store_diagnostics(), fresh_line("", "closed", 1));
}

// A closed store's index keeps its bucket count but no bucket heads: every
// lookup misses, counts nothing, and a key write does nothing.
TEST(StoreClose, LookupsAndWritesOnAClosedStore) {
    open_store store(test::surface);
    // Filling the store first matters: the keys looked up below did exist, so the misses come from
    // the close.
    bind_sample(store);
    store.close_store();
    owner_admission admission = initial_admission("w1", 1);
    admission_staging staging(1);
    EXPECT_EQ(store.find_owner("w1"), -1);
    EXPECT_EQ(store.find_key("5:paint:1:p:0"), -1);
    EXPECT_EQ(store.find_owner_counted(admission, "w1"), -1);
    EXPECT_EQ(store.find_paint(admission, staging, "p"), -1);
    EXPECT_EQ(store.find_image(admission, staging, "img", 1), -1);
    EXPECT_EQ(store.latest_image_generation(admission, staging, "img"), 0);
    // With no bucket heads there is no chain to walk, so none of the counted lookups above added a
    // step.
    EXPECT_EQ(admission.indexProbes, 0);
    owner_fragment f = test::fragment("w1", 1, {1});
    EXPECT_EQ(store.find_command(f.commands[0]), -1);
    EXPECT_EQ(store.owner_of_command(f.commands[0]), -1);
    const std::int32_t probes = store.index_probe_total();
    store.put_key("5:paint:1:p:0", 3);
    EXPECT_EQ(store.index_key_count(), 0);
    EXPECT_EQ(store.find_key("5:paint:1:p:0"), -1);
    EXPECT_EQ(store.index_probe_total(), probes);
}

TEST(StoreIdentity, TwoStoresNeverShareATokenAndStoresDoNotCopy) {
    // These checks run at compile time. The identity token is held by a shared pointer, so a plain
    // copy of a store would share its token with the source.
    static_assert(!std::is_copy_constructible_v<retained_resource_store>);
    static_assert(!std::is_copy_assignable_v<retained_resource_store>);
    // The virtual destructors let a derived store or token be destroyed through a pointer to its
    // base.
    static_assert(std::has_virtual_destructor_v<store_identity_token>);
    static_assert(std::has_virtual_destructor_v<retained_resource_store>);
}

// The writers skip every check, so only the store's own operations reach them.
template <typename Store>
concept writes_directly = requires(Store& store, owner_admission admission) {
    // Inside a template, a call to an inaccessible member makes the requirement false instead of
    // stopping the compilation. The alternatives are joined by "or", so one reachable writer is
    // enough to make the concept true.
    store.put_key(std::string(), 0);
}
|| requires(Store& store, owner_admission admission) { store.apply_admission(admission, true); }
|| requires(Store& store, owner_admission admission) { store.commit_admission(admission, true); }
|| requires(Store& store) { store.append_paint_row(render_paint{}); }
|| requires(Store& store) { store.replace_command_row(0, render_command{}, 0, 0, 0, 0, 0); };

TEST(StoreWriters, AreNotPublic) {
    // Because of that "or", the negation holds only if each of the listed writers is out of reach.
    static_assert(!writes_directly<retained_resource_store>);
    // The counterpart check: open_store makes put_key public, so the concept can be true, and the
    // false result above is not merely due to a call that could never compile.
    static_assert(writes_directly<open_store>);
}

}  // namespace
}  // namespace orvo
