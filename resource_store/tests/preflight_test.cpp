// The admission preflight: its check order with the exact messages, what a
// refusal carries, the limits, the bind's command sequence checks, and the
// resolution of command references.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

using test::scripted_store;

store_operation_result refused(std::int32_t revision, const std::string& message) {
    return {false, revision, 0, 0, 0, message};
}

class Preflight : public ::testing::Test {
protected:
    scripted_store store{test::surface};

    // w1 holds sequences 1..3 and its second command draws img at generation 3.
    void SetUp() override {
        owner_fragment f = test::fragment("w1", 1, {1, 2, 3});
        f.commands[1].kind = "image";
        f.commands[1].resourceId = "img";
        f.commands[1].imageGeneration = 3;
        resource_delta d = test::delta();
        d.paints = {test::paint("p")};
        d.images = {test::image("img", 3)};
        ASSERT_TRUE(store.bind_owner(f, d, 0).ok);
    }

    // Every refusal reads the same from all three ways in.
    void expect_refusal(const owner_fragment& f, const resource_delta& d, std::int32_t revision, bool bind,
                        const std::string& message) {
        const std::string before = store.store_diagnostics();
        const std::int32_t probes = store.index_probe_total();
        EXPECT_EQ(store.prepare_admission(f, d, revision, bind).message, message);
        const store_operation_result expected = refused(store.current_revision(), message);
        EXPECT_EQ(bind ? store.preflight_bind_owner(f, d, revision) : store.preflight_update_owner(f, d, revision),
                  expected);
        EXPECT_EQ(bind ? store.bind_owner(f, d, revision) : store.update_owner(f, d, revision), expected);
        EXPECT_EQ(store.store_diagnostics(), before);
        EXPECT_EQ(store.index_probe_total(), probes);
    }
};

TEST_F(Preflight, BindCheckOrder) {
    // Every fault at once, then one mended after the other.
    store.state = "closed";
    owner_fragment f = test::fragment("w1", 0, {3, 9});
    f.commands[0].paintId = "missing";
    resource_delta d = test::delta("other");
    d.paints.assign(65537, test::paint("p", 1));
    std::int32_t revision = 7;
    const auto step = [&](const std::string& message) { expect_refusal(f, d, revision, true, message); };

    step("retained resource store is not open");
    store.state = "invalid";
    step("retained resource store is not open");
    store.state.reset();
    step("retained resource store stale revision: expected 7, current 1");
    revision = 1;
    step("retained resource delta surface does not match store");
    d.surface = test::surface;
    step("retained owner fragment requires bounded identity, positive generation, and source");
    f.generation = 1;
    step("retained resource owner w1 is already bound");
    f.ownerId = "w2";
    for (render_command& c : f.commands) {
        c.owner = "w2";
    }
    step("retained resource owner w2 command range overlaps w1");
    f.commands[0].sequence = 10;
    f.commands[1].sequence = 11;
    step("retained resource delta exceeds 65536 entries");
    d.paints.resize(2);
    step("retained paint identity collision for p");
    d.paints = {test::paint("q")};
    store.entries = 65536;
    step("retained resource store exceeds 65536 entries/commands or 64 MiB");
    store.entries.reset();
    store.owners = 4096;
    step("retained resource store exceeds 4096 owners");
    store.owners.reset();
    store.keys = 200704 - 1 - 2 - 1;  // the new paint, the binding and two commands
    EXPECT_TRUE(store.prepare_admission(test::fragment("w2", 1, {10, 11}), d, 1, true).ok);
    store.keys = 200704 - 1 - 2;
    step("retained resource store exceeds 200704 index nodes");
    store.keys.reset();
    step("retained resource owner w2 references missing paint missing");
    f.commands[0].paintId = "q";
    const store_operation_result ok = store.bind_owner(f, d, 1);
    EXPECT_EQ(ok, (store_operation_result{true, 2, 1, 0, 0, "ok"}));
}

TEST_F(Preflight, UpdateCheckOrder) {
    owner_fragment f = test::fragment("w9", 1, {1, 2});
    resource_delta d = test::delta();
    d.images = {test::image("img", 1)};
    const auto step = [&](const std::string& message) { expect_refusal(f, d, 1, false, message); };

    step("retained resource owner w9 requires an initial binding");
    f = test::fragment("w1", 1, {1, 2});
    step("retained resource owner w1 requires a newer fragment generation");
    f.generation = 2;
    step("retained resource owner w1 must preserve its exact command range");
    f = test::fragment("w1", 2, {1, 2, 4});
    step("retained resource owner w1 must preserve its exact command range");
    f = test::fragment("w1", 2, {0, 2, 3});
    step("retained resource owner w1 must preserve its exact command range");
    f = test::fragment("w1", 2, {1, 2, 3});
    f.commands[1].kind = "image";
    f.commands[1].resourceId = "img";
    f.commands[1].imageGeneration = 2;
    step("retained resource owner w1 image img generation regressed from 3 to 2");
    f.commands[1].imageGeneration = 3;
    step("retained image img generation regressed from 3 to 1");
    d.images = {test::image("img", 3)};
    store.owners = 5000;  // an update is never refused for the owner count
    store.keys = 200704 - 0;
    EXPECT_TRUE(store.prepare_admission(f, d, 1, false).ok);
    store.keys.reset();
    store.commands = 65536;  // the update's own three commands replace three counted ones
    EXPECT_TRUE(store.prepare_admission(f, d, 1, false).ok);
    store.commands = 65536 + 1;
    step("retained resource store exceeds 65536 entries/commands or 64 MiB");
    store.commands.reset();
    // Another image at any generation passes the regression check.
    f.commands[1].resourceId = "other";
    f.commands[1].imageGeneration = 1;
    step("retained resource owner w1 references missing image other@1");
}

// The regression check compares with the command as the last update left it:
// once its kind or its image id changed, img@3 is no step back from 5.
TEST_F(Preflight, UpdatesCompareWithTheCommandAsLastUpdated) {
    struct update {
        std::string kind, resource;
        std::int32_t generation;
    };
    resource_delta d = test::delta();
    d.images = {test::image("other", 5)};
    std::int32_t generation = 1;
    for (const update& u : {update{"rect", "img", 5}, update{"image", "img", 3}, update{"image", "other", 5},
                            update{"image", "img", 3}}) {
        SCOPED_TRACE(u.kind + " " + u.resource);
        owner_fragment f = test::fragment("w1", ++generation, {1, 2, 3});
        f.commands[1].kind = u.kind;
        f.commands[1].resourceId = u.resource;
        f.commands[1].imageGeneration = u.generation;
        EXPECT_EQ(store.update_owner(f, d, store.current_revision()).message, "ok");
    }
}

// The image regression of an update compares image commands only: a command
// that stops or starts drawing an image may carry any generation.
TEST_F(Preflight, AnUpdateChangingAnImageCommandsKind) {
    owner_fragment f = test::fragment("w1", 2, {1, 2, 3});
    f.commands[1].kind = "text";
    f.commands[1].resourceId = "img";
    f.commands[1].imageGeneration = 1;
    EXPECT_EQ(store.prepare_admission(f, test::delta(), 1, false).message, "ok");
    f.commands[1].imageGeneration = 7;
    ASSERT_TRUE(store.update_owner(f, test::delta(), 1).ok);
    f.generation = 3;
    f.commands[1].kind = "image";
    f.commands[1].imageGeneration = 3;  // below the text command's 7
    EXPECT_EQ(store.prepare_admission(f, test::delta(), 2, false).message, "ok");
}

// The bind asks the owner lookup alone whether the owner is bound, even when
// the row it reports lies outside the owner table (a derived store keeping
// its owners elsewhere); an update needs a row of the table.
TEST_F(Preflight, TheOwnerLookupDecidesWhetherTheOwnerIsBound) {
    store.owner_row = 7;
    expect_refusal(test::fragment("w5", 1, {10}), test::delta(), 1, true,
                   "retained resource owner w5 is already bound");
    expect_refusal(test::fragment("w1", 2, {1, 2, 3}), test::delta(), 1, false,
                   "retained resource owner w1 requires an initial binding");
    store.owner_row = -1;
    expect_refusal(test::fragment("w1", 2, {1, 2, 3}), test::delta(), 1, false,
                   "retained resource owner w1 requires an initial binding");
    EXPECT_TRUE(store.prepare_admission(test::fragment("w5", 1, {10}), test::delta(), 1, true).ok);
}

TEST_F(Preflight, WhatARefusedAdmissionCarries) {
    // Before the owner lookup: the starting values only.
    owner_admission stale = store.prepare_admission(test::fragment("w2", 1, {10}), test::delta(), 0, true);
    EXPECT_FALSE(stale.ok);
    EXPECT_EQ(stale.indexProbes, 0);
    EXPECT_EQ(stale.ownerBinding.ownerId, "w2");
    EXPECT_EQ(stale.ownerBinding.firstSequence, -1);

    // At the binding check: plus the owner lookup's probes.
    owner_admission expected_probes = initial_admission("w1", 1);
    store.find_owner_counted(expected_probes, "w1");
    const owner_admission bound = store.prepare_admission(test::fragment("w1", 1, {10}), test::delta(), 1, true);
    EXPECT_EQ(bound.indexProbes, expected_probes.indexProbes);
    EXPECT_GE(bound.indexProbes, 1);

    // At a reference: the sequences and the commands before the failing one.
    owner_fragment f = test::fragment("w2", 1, {10, 11, 12});
    f.commands[1].clipId = "nowhere";
    resource_delta d = test::delta();
    d.paints = {test::paint("q")};
    const owner_admission missing = store.prepare_admission(f, d, 1, true);
    EXPECT_EQ(missing.message, "retained resource owner w2 references missing clip nowhere");
    EXPECT_EQ(missing.validations, 1);
    EXPECT_EQ(missing.paints.size(), 1u);
    EXPECT_EQ(missing.ownerBinding.firstSequence, 10);
    EXPECT_EQ(missing.ownerBinding.lastSequence, 12);
    EXPECT_EQ(missing.ownerBinding.commands.size(), 1u);
    EXPECT_EQ(missing.ownerBinding.paintRows, std::vector<std::int32_t>{-1});

    // The same inputs against an unchanged store give the same admission.
    const owner_admission again = store.prepare_admission(f, d, 1, true);
    EXPECT_EQ(again.indexProbes, missing.indexProbes);
    EXPECT_EQ(again.message, missing.message);
}

TEST_F(Preflight, RangeTestOfABind) {
    store.bind_owner(test::fragment("w2", 1, {20, 30}), test::delta(), 1);
    const auto bind_message = [&](std::vector<std::int32_t> sequences) {
        return store.prepare_admission(test::fragment("w3", 1, sequences), test::delta(), 2, true).message;
    };
    EXPECT_EQ(bind_message({3, 5}), "retained resource owner w3 command range overlaps w1");    // meets w1's last
    EXPECT_EQ(bind_message({15, 20}), "retained resource owner w3 command range overlaps w2");  // meets w2's first
    EXPECT_EQ(bind_message({0, 40}), "retained resource owner w3 command range overlaps w1");   // the lower row
    EXPECT_EQ(bind_message({4, 19}), "ok");
    EXPECT_EQ(bind_message({31}), "ok");
    // First and last in list order: 12 then 0 covers nothing.
    EXPECT_EQ(bind_message({12, 0}), "ok");
    EXPECT_EQ(bind_message({25, 35}), "retained resource owner w3 command range overlaps w2");
    // Starting at w1's last sequence and reaching into w2: w1, the lower row.
    EXPECT_EQ(bind_message({3, 25}), "retained resource owner w3 command range overlaps w1");
}

// The range test compares only the first and the last sequence; a sequence in
// between that another owner holds, or one the fragment repeats, would take
// over that command's key.
TEST_F(Preflight, BindRefusesSequencesHeldOrRepeated) {
    store.bind_owner(test::fragment("w2", 1, {5, 6, 7}), test::delta(), 1);
    owner_admission owner_probes = initial_admission("w3", 1);
    store.find_owner_counted(owner_probes, "w3");
    const auto prepared = [&](std::vector<std::int32_t> sequences) {
        return store.prepare_admission(test::fragment("w3", 1, sequences), test::delta(), 2, true);
    };

    // 10 then 5: the range test passes (10 lies above w2's last, 7), but w2 holds 5.
    const owner_admission held = prepared({10, 5});
    EXPECT_EQ(held.message, "retained resource owner w3 command range overlaps w2");
    EXPECT_EQ(held.indexProbes, owner_probes.indexProbes);  // the sequence lookups count nothing
    EXPECT_EQ(prepared({10, 2, 20}).message, "retained resource owner w3 command range overlaps w1");
    EXPECT_EQ(prepared({10, 11, 10}).message, "retained resource owner w3 repeats command sequence 10");
    EXPECT_EQ(prepared({-4, 8, -4}).message, "retained resource owner w3 repeats command sequence -4");
    // One pass in list order: whichever comes first.
    EXPECT_EQ(prepared({10, 10, 2}).message, "retained resource owner w3 repeats command sequence 10");
    EXPECT_EQ(prepared({10, 2, 10}).message, "retained resource owner w3 command range overlaps w1");
    EXPECT_EQ(prepared({12, 8, 11}).message, "ok");

    // What used to break: w2's command stays w2's.
    const owner_fragment w2 = test::fragment("w2", 1, {5, 6, 7});
    EXPECT_FALSE(store.bind_owner(test::fragment("w3", 1, {10, 5}), test::delta(), 2).ok);
    EXPECT_EQ(store.owner_of_command(w2.commands[0]), 1);
}

TEST_F(Preflight, DeltaSizeLimit) {
    resource_delta d = test::delta();
    d.paints.assign(65536, test::paint("same"));
    EXPECT_EQ(store.prepare_admission(test::fragment("w2", 1, {10}), d, 1, true).message, "ok");
    d.transforms = {test::transform("t")};
    EXPECT_EQ(store.prepare_admission(test::fragment("w2", 1, {10}), d, 1, true).message,
              "retained resource delta exceeds 65536 entries");
}

// Every kind counts towards the delta's size.
TEST_F(Preflight, DeltaSizeLimitCountsEveryKind) {
    const std::vector<std::pair<std::string, std::function<void(resource_delta&)>>> kinds = {
        {"image", [](resource_delta& d) { d.images.push_back(test::image("i", 4)); }},
        {"glyph", [](resource_delta& d) { d.glyphs.push_back(test::glyph(test::glyph_id(9))); }},
        {"clip", [](resource_delta& d) { d.clips.push_back(test::clip("c")); }},
    };
    for (const auto& [name, add] : kinds) {
        SCOPED_TRACE(name);
        resource_delta d = test::delta();
        d.paints.assign(65536 - 1, test::paint("same"));
        add(d);
        EXPECT_EQ(store.prepare_admission(test::fragment("w2", 1, {10}), d, 1, true).message, "ok");
        add(d);
        EXPECT_EQ(store.prepare_admission(test::fragment("w2", 1, {10}), d, 1, true).message,
                  "retained resource delta exceeds 65536 entries");
    }
}

TEST(PreflightLimits, EntriesAndCommands) {
    retained_resource_store store(test::surface);
    resource_delta d = test::delta();
    for (int i = 0; i < 65536 - 2; ++i) {
        d.paints.push_back(test::paint("p" + std::to_string(i)));
    }
    ASSERT_TRUE(store.bind_owner(test::fragment("w0", 1, {0}), d, 0).ok);
    resource_delta two = test::delta();
    two.paints = {test::paint("a"), test::paint("b")};
    EXPECT_TRUE(store.preflight_bind_owner(test::fragment("w1", 1, {1}), two, 1).ok);
    two.paints.push_back(test::paint("c"));
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w1", 1, {1}), two, 1).message,
              "retained resource store exceeds 65536 entries/commands or 64 MiB");

    // 65536 commands in all: 15 owners of 4096 and one of 4095 besides w0's one.
    std::int32_t next = 100;
    for (int owner = 1; owner <= 16; ++owner) {
        std::vector<std::int32_t> sequences;
        const int count = owner == 16 ? 4095 : 4096;
        for (int i = 0; i < count; ++i) {
            sequences.push_back(next++);
        }
        ASSERT_TRUE(store
                        .bind_owner(test::fragment("o" + std::to_string(owner), 1, sequences), test::delta(),
                                    store.current_revision())
                        .ok);
    }
    EXPECT_EQ(store.command_total(), 65536);
    EXPECT_EQ(store.bind_owner(test::fragment("late", 1, {-1}), test::delta(), store.current_revision()).message,
              "retained resource store exceeds 65536 entries/commands or 64 MiB");
}

TEST(PreflightLimits, Payload) {
    scripted_store store(test::surface);
    resource_delta d = test::delta();
    d.glyphs = {test::glyph(test::glyph_id(1))};  // 4 bytes
    store.payload = 67108864 - 4;
    EXPECT_TRUE(store.preflight_bind_owner(test::fragment("w", 1, {1}), d, 0).ok);
    store.payload = 67108864 - 3;
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w", 1, {1}), d, 0).message,
              "retained resource store exceeds 65536 entries/commands or 64 MiB");
    // Exact sums: the largest totals never wrap around to pass.
    store.payload = test::int_max;
    store.entries = test::int_max;
    store.commands = test::int_max;
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w", 1, {1}), d, 0).message,
              "retained resource store exceeds 65536 entries/commands or 64 MiB");
    store.payload.reset();
    store.entries.reset();
    store.commands.reset();
    store.keys = test::int_max;
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w", 1, {1}), d, 0).message,
              "retained resource store exceeds 200704 index nodes");
}

// A new record of every kind counts towards the store's entries, its index
// nodes (two for an image, besides the binding and the command) and, for an
// image or a glyph, its payload: each limit exactly reached passes.
TEST(PreflightLimits, EveryNewRecordCounts) {
    struct kind_case {
        std::string name;
        std::function<void(resource_delta&)> add;
        std::int32_t nodes, bytes;
    };
    const std::vector<kind_case> kinds = {
        {"paint", [](resource_delta& d) { d.paints = {test::paint("p")}; }, 1, 0},
        {"image", [](resource_delta& d) { d.images = {test::image("i", 1)}; }, 2, 8},
        {"glyph", [](resource_delta& d) { d.glyphs = {test::glyph(test::glyph_id(1))}; }, 1, 4},
        {"clip", [](resource_delta& d) { d.clips = {test::clip("c")}; }, 1, 0},
        {"transform", [](resource_delta& d) { d.transforms = {test::transform("t")}; }, 1, 0},
    };
    const std::string store_limit = "retained resource store exceeds 65536 entries/commands or 64 MiB";
    for (const kind_case& kind : kinds) {
        SCOPED_TRACE(kind.name);
        scripted_store store(test::surface);
        resource_delta d = test::delta();
        kind.add(d);
        const auto message = [&] { return store.preflight_bind_owner(test::fragment("w", 1, {1}), d, 0).message; };
        store.entries = 65536 - 1;
        EXPECT_EQ(message(), "ok");
        store.entries = 65536;
        EXPECT_EQ(message(), store_limit);
        store.entries.reset();
        store.keys = 200704 - kind.nodes - 2;
        EXPECT_EQ(message(), "ok");
        store.keys = 200704 - kind.nodes - 1;
        EXPECT_EQ(message(), "retained resource store exceeds 200704 index nodes");
        store.keys.reset();
        store.payload = 67108864 - kind.bytes;
        EXPECT_EQ(message(), "ok");
        store.payload = 67108864 - kind.bytes + 1;
        EXPECT_EQ(message(), store_limit);
    }
}

TEST(PreflightLimits, IndexNodesCountTwoPerNewImage) {
    scripted_store store(test::surface);
    resource_delta d = test::delta();
    d.images = {test::image("i", 1), test::image("i", 2)};
    d.paints = {test::paint("p")};
    // 1 paint + 2 x 2 images + binding + 2 commands = 8 nodes.
    store.keys = 200704 - 8;
    EXPECT_TRUE(store.preflight_bind_owner(test::fragment("w", 1, {1, 2}), d, 0).ok);
    store.keys = 200704 - 7;
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w", 1, {1, 2}), d, 0).message,
              "retained resource store exceeds 200704 index nodes");
}

TEST(PreflightLimits, FourThousandNinetySixOwners) {
    retained_resource_store store(test::surface);
    for (std::int32_t owner = 0; owner < 4095; ++owner) {
        ASSERT_TRUE(store.bind_owner(test::fragment("o" + std::to_string(owner), 1, {owner}), test::delta(), owner).ok);
    }
    EXPECT_TRUE(store.bind_owner(test::fragment("last", 1, {5000}), test::delta(), 4095).ok);
    EXPECT_EQ(store.owner_count(), 4096);
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("more", 1, {6000}), test::delta(), 4096).message,
              "retained resource store exceeds 4096 owners");
    EXPECT_TRUE(store.update_owner(test::fragment("o7", 2, {7}), test::delta(), 4096).ok);
}

class ReferenceResolution : public ::testing::Test {
protected:
    retained_resource_store store{test::surface};

    // The store holds paints s0 and s1, image img@1, a glyph, clip c and transform t.
    void SetUp() override {
        resource_delta d = test::delta();
        d.paints = {test::paint("s0"), test::paint("s1")};
        d.images = {test::image("img", 1)};
        d.glyphs = {test::glyph(test::glyph_id(1))};
        d.clips = {test::clip("c")};
        d.transforms = {test::transform("t")};
        ASSERT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), d, 0).ok);
    }
};

TEST_F(ReferenceResolution, StoreStagedAndNewRows) {
    admission_staging staging(1);
    staging.staged_paints = {test::paint("g0")};
    put_index_key(staging.resource_keys, "5:paint:2:g0:0", 2);  // after the two stored paints

    owner_fragment f = test::fragment("w2", 1, {10, 11, 12, 13});
    f.commands[0].paintId = "s1";
    f.commands[1].paintId = "g0";
    f.commands[2].paintId = "n1";
    f.commands[3].paintId = "s0";
    resource_delta d = test::delta();
    d.paints = {test::paint("n0"), test::paint("n1"), test::paint("s0")};  // s0 repeats the stored one
    const owner_admission a = store.prepare_admission_staged(f, d, 1, true, staging);
    ASSERT_TRUE(a.ok) << a.message;
    EXPECT_EQ(a.ownerBinding.paintRows, (std::vector<std::int32_t>{1, 2, 2 + 1 + 1, 0}));
    EXPECT_EQ(a.paints.size(), 2u);
    EXPECT_EQ(a.explicitComparisons, 1);

    // With an empty staging both preflights give the same admission.
    admission_staging empty(1);
    f.commands[1].paintId.clear();
    const owner_admission single = store.prepare_admission(f, d, 1, true);
    const owner_admission staged = store.prepare_admission_staged(f, d, 1, true, empty);
    EXPECT_EQ(single.ownerBinding.paintRows, staged.ownerBinding.paintRows);
    EXPECT_EQ(single.ownerBinding.paintRows, (std::vector<std::int32_t>{1, -1, 2 + 1, 0}));
    EXPECT_EQ(single.indexProbes, staged.indexProbes);
    EXPECT_EQ(single.validations, staged.validations);
}

TEST_F(ReferenceResolution, EveryKindAndTheNamelessReferences) {
    owner_fragment f = test::fragment("w2", 1, {10, 11, 12, 13, 14});
    f.commands[0].kind = "image";
    f.commands[0].resourceId = "img";
    f.commands[0].imageGeneration = 2;  // new in the delta
    f.commands[0].transformId = "identity";
    f.commands[1].kind = "glyphAlpha";
    f.commands[1].resourceId = test::glyph_id(1);
    f.commands[1].clipId = "c2";
    f.commands[2].kind = "glyphAlpha";
    f.commands[2].resourceId = "unknown";
    f.commands[2].skipGlyphResolution = true;
    f.commands[2].transformId = "t2";
    f.commands[3].kind = "image";
    f.commands[3].resourceId = "img";
    f.commands[3].imageGeneration = 1;
    f.commands[3].clipId = "c";
    f.commands[3].transformId = "t";
    resource_delta d = test::delta();
    d.images = {test::image("img", 2)};
    d.clips = {test::clip("c2")};
    d.transforms = {test::transform("t2")};
    const owner_admission a = store.prepare_admission(f, d, 1, true);
    ASSERT_TRUE(a.ok) << a.message;
    const owner_binding& b = a.ownerBinding;
    EXPECT_EQ(b.imageRows, (std::vector<std::int32_t>{1, -1, -1, 0, -1}));
    EXPECT_EQ(b.glyphRows, (std::vector<std::int32_t>{-1, 0, -1, -1, -1}));
    EXPECT_EQ(b.clipRows, (std::vector<std::int32_t>{-1, 1, -1, 0, -1}));
    EXPECT_EQ(b.transformRows, (std::vector<std::int32_t>{-1, -1, 1, 0, -1}));
    EXPECT_EQ(b.paintRows, std::vector<std::int32_t>(5, -1));
    EXPECT_EQ(b.commands.size(), 5u);
}

TEST_F(ReferenceResolution, MissingReferences) {
    const auto message = [&](const std::function<void(render_command&)>& change) {
        owner_fragment f = test::fragment("w2", 1, {10});
        change(f.commands[0]);
        return store.prepare_admission(f, test::delta(), 1, true).message;
    };
    EXPECT_EQ(message([](render_command& c) { c.paintId = "x"; }),
              "retained resource owner w2 references missing paint x");
    EXPECT_EQ(message([](render_command& c) {
                  c.kind = "image";
                  c.resourceId = "img";
                  c.imageGeneration = 2;
              }),
              "retained resource owner w2 references missing image img@2");
    EXPECT_EQ(message([](render_command& c) {
                  c.kind = "glyphAlpha";
                  c.resourceId = "g";
              }),
              "retained resource owner w2 references missing glyph g");
    EXPECT_EQ(message([](render_command& c) { c.clipId = "x"; }),
              "retained resource owner w2 references missing clip x");
    EXPECT_EQ(message([](render_command& c) { c.transformId = "Identity"; }),
              "retained resource owner w2 references missing transform Identity");
    // The paint is checked before the image, the image before the clip.
    EXPECT_EQ(message([](render_command& c) {
                  c.paintId = "x";
                  c.clipId = "y";
              }),
              "retained resource owner w2 references missing paint x");
    EXPECT_EQ(message([](render_command& c) {
                  c.kind = "image";
                  c.resourceId = "z";
                  c.clipId = "y";
              }),
              "retained resource owner w2 references missing image z@0");
    // Called directly, a resolve answers -1 for what it cannot find.
    owner_admission direct = initial_admission("w2", 1);
    admission_staging staging(1);
    EXPECT_EQ(store.resolve_paint(direct, staging, "s1"), 1);
    EXPECT_EQ(store.resolve_paint(direct, staging, "x"), -1);
    EXPECT_EQ(store.resolve_image(direct, staging, "img", 2), -1);
    // Other kinds carry their resource id without any lookup.
    EXPECT_EQ(message([](render_command& c) {
                  c.kind = "text";
                  c.resourceId = "nothing";
              }),
              "ok");
}

}  // namespace
}  // namespace orvo
