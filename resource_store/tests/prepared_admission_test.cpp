// Prepared admission tokens: what they keep, how they match inputs and rebuild
// the admission, and the checks of their commits in order.
#include <gtest/gtest.h>

#include "failing_store.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

using test::open_store;

// Two admissions carry the same status, counters, records and binding.
void expect_same(const owner_admission& left, const owner_admission& right) {
    // Non-fatal checks throughout, so one run reports every field that differs and not just the
    // first.
    EXPECT_EQ(left.ok, right.ok);
    EXPECT_EQ(left.message, right.message);
    EXPECT_EQ(left.validations, right.validations);
    EXPECT_EQ(left.explicitComparisons, right.explicitComparisons);
    EXPECT_EQ(left.payloadComparisons, right.payloadComparisons);
    EXPECT_EQ(left.indexProbes, right.indexProbes);
    // Folds the records into one text, a line per record and family after family, so a missing,
    // extra, changed or reordered record makes the texts differ. The binding's commands go in as
    // well.
    const auto signs = [](const owner_admission& a) {
        std::string text;
        for (const auto& r : a.paints) text += paint_signature(r) + "\n";
        for (const auto& r : a.images) text += image_signature(r) + "\n";
        for (const auto& r : a.glyphs) text += glyph_signature(r) + "\n";
        for (const auto& r : a.clips) text += clip_signature(r) + "\n";
        for (const auto& r : a.transforms) text += transform_signature(r) + "\n";
        for (const auto& c : a.ownerBinding.commands) text += command_signature(c) + "\n";
        return text;
    };
    EXPECT_EQ(signs(left), signs(right));
    // The signatures cover only the binding's commands, so its id, generation, sequence range and
    // row lists are compared one by one.
    const owner_binding& l = left.ownerBinding;
    const owner_binding& r = right.ownerBinding;
    EXPECT_EQ(l.ownerId, r.ownerId);
    EXPECT_EQ(l.generation, r.generation);
    EXPECT_EQ(l.firstSequence, r.firstSequence);
    EXPECT_EQ(l.lastSequence, r.lastSequence);
    EXPECT_EQ(l.paintRows, r.paintRows);
    EXPECT_EQ(l.imageRows, r.imageRows);
    EXPECT_EQ(l.glyphRows, r.glyphRows);
    EXPECT_EQ(l.clipRows, r.clipRows);
    EXPECT_EQ(l.transformRows, r.transformRows);
}

// Every test starts with the store at revision 1, owner w1 in it and a fragment and delta for a
// second owner w2. Tokens prepared with expected revision 1 are therefore current until something
// commits or the store is closed. Tests that need other inputs alter copies.
class PreparedAdmission : public ::testing::Test {
protected:
    open_store store{test::surface};
    // Sequences 10 to 12 stay clear of w1's sequence 1; a shared sequence would make the preflight
    // refuse the bind.
    owner_fragment fragment = test::fragment("w2", 1, {10, 11, 12});
    resource_delta delta = test::delta();

    // The store holds paint p; the delta repeats it, brings q twice, an image,
    // a glyph, a clip and a transform, all used by the fragment.
    void SetUp() override {
        resource_delta held = test::delta();
        held.paints = {test::paint("p")};
        // Binding at expected revision 0 moves the store to 1. A fatal failure here keeps the test
        // body from running on a half-built fixture.
        ASSERT_TRUE(store.bind_owner(test::fragment("w1", 1, {1}), held, 0).ok);
        // Three paints but one new record: p equals the stored one and the second q equals the
        // first. The two repeats account for the two explicit comparisons expected later.
        delta.paints = {test::paint("p"), test::paint("q"), test::paint("q")};
        delta.images = {test::image("img", 1)};
        delta.glyphs = {test::glyph(test::glyph_id(1))};
        // Two clips, so that the command using d must resolve to row 1. With a single clip a row
        // wrongly left at 0 would pass unnoticed.
        delta.clips = {test::clip("c"), test::clip("d")};
        delta.transforms = {test::transform("t")};
        // The first command uses q and the second p, the reverse of the paints' order, so their
        // rows come out as 1 and 0 and cannot be mistaken for the commands' own positions.
        fragment.commands[0].paintId = "q";
        fragment.commands[0].kind = "image";
        fragment.commands[0].resourceId = "img";
        fragment.commands[0].imageGeneration = 1;
        fragment.commands[1].paintId = "p";
        fragment.commands[1].clipId = "d";
        fragment.commands[2].kind = "glyphAlpha";
        fragment.commands[2].resourceId = test::glyph_id(1);
        fragment.commands[2].transformId = "t";
    }
};

TEST_F(PreparedAdmission, KeepsThePreflightAndRebuildsIt) {
    // A direct preflight with the same inputs and revision serves as the yardstick for the token.
    // Nothing is committed between the two calls, so both see the same store.
    const owner_admission admission = store.prepare_admission(fragment, delta, 1, true);
    ASSERT_TRUE(admission.ok);
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->prepared_ok());
    EXPECT_EQ(token->prepared_message(), "ok");
    EXPECT_EQ(token->prepared_revision(), 1);
    EXPECT_TRUE(token->prepared_kind());
    EXPECT_FALSE(token->is_consumed());
    EXPECT_EQ(token->prepared_validations(), admission.validations);
    EXPECT_EQ(token->prepared_explicit_comparisons(), 2);  // p against the store, q against the first q
    EXPECT_EQ(token->prepared_payload_comparisons(), 0);
    EXPECT_EQ(token->prepared_index_probes(), admission.indexProbes);
    EXPECT_TRUE(token->matches_inputs(fragment, delta));
    // The token is handed the inputs again and joins them with the findings it kept; the result
    // must equal the direct preflight in records, rows and counters.
    const owner_admission rebuilt = token->rebuild_admission(fragment, delta);
    expect_same(rebuilt, admission);
    EXPECT_EQ(rebuilt.paints.size(), 1u);  // p was a duplicate of the store's, q is taken once
    EXPECT_TRUE(token->belongs_to(store.identity()));
    // A newly made identity does not match, so a token is tied to the one store that prepared it.
    EXPECT_FALSE(token->belongs_to(std::make_shared<store_identity_token>()));
    // Marking twice is allowed and leaves the flag set.
    token->mark_consumed();
    token->mark_consumed();
    EXPECT_TRUE(token->is_consumed());
}

TEST_F(PreparedAdmission, AnyChangedInputDoesNotMatch) {
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    // Each entry makes one change to the inputs. Matching goes by the inputs, not by their
    // outcome: one more copy of p would add no record, yet it must be refused too. Order counts as
    // well, hence the swaps.
    const std::vector<std::pair<std::string, std::function<void(owner_fragment&, resource_delta&)>>> changes = {
        {"fragment source", [](owner_fragment& f, resource_delta&) { f.source = "other"; }},
        {"fragment extra", [](owner_fragment& f, resource_delta&) { f.extra = 1; }},
        {"a command field", [](owner_fragment& f, resource_delta&) { f.commands[2].extraValues[6] = 1; }},
        {"a command flag", [](owner_fragment& f, resource_delta&) { f.commands[1].skipGlyphResolution = true; }},
        {"commands swapped", [](owner_fragment& f, resource_delta&) { std::swap(f.commands[0], f.commands[1]); }},
        {"one command fewer", [](owner_fragment& f, resource_delta&) { f.commands.pop_back(); }},
        {"a changed paint", [](owner_fragment&, resource_delta& d) { d.paints[1].alpha = 1; }},
        {"paints reordered", [](owner_fragment&, resource_delta& d) { std::swap(d.paints[0], d.paints[1]); }},
        {"a paint more, a duplicate", [](owner_fragment&, resource_delta& d) { d.paints.push_back(d.paints[0]); }},
        {"a paint fewer", [](owner_fragment&, resource_delta& d) { d.paints.pop_back(); }},
        {"images shortened", [](owner_fragment&, resource_delta& d) { d.images.clear(); }},
        {"glyphs shortened", [](owner_fragment&, resource_delta& d) { d.glyphs.clear(); }},
        {"a clip fewer", [](owner_fragment&, resource_delta& d) { d.clips.pop_back(); }},
        {"transforms shortened", [](owner_fragment&, resource_delta& d) { d.transforms.clear(); }},
        {"a changed glyph", [](owner_fragment&, resource_delta& d) { d.glyphs[0].payload = "00000000"; }},
        {"clips reordered", [](owner_fragment&, resource_delta& d) { std::swap(d.clips[0], d.clips[1]); }},
        {"a changed transform", [](owner_fragment&, resource_delta& d) { d.transforms[0].rotation = 5; }},
        {"a transform more", [](owner_fragment&, resource_delta& d) { d.transforms.push_back(test::transform("u")); }},
    };
    // Fresh copies for each entry keep the changes from adding up, so a failure belongs to the
    // named change alone.
    for (const auto& [name, change] : changes) {
        owner_fragment f = fragment;
        resource_delta d = delta;
        change(f, d);
        EXPECT_FALSE(token->matches_inputs(f, d)) << name;
        // The refusal reports the unchanged revision 1 and zero counters. All entries share one
        // token, which works only because a refused commit neither consumes it nor moves the
        // store.
        EXPECT_EQ(
            store.commit_prepared_bind(token, f, d),
            (store_operation_result{false, 1, 0, 0, 0, "retained resource prepared admission inputs were changed"}))
            << name;
    }
    EXPECT_FALSE(token->is_consumed());
    // The surface takes no part.
    resource_delta elsewhere = delta;
    elsewhere.surface = "elsewhere";
    EXPECT_TRUE(token->matches_inputs(fragment, elsewhere));
    // The same token still commits after all those refusals, since the store has stayed at
    // revision 1.
    EXPECT_TRUE(store.commit_prepared_bind(token, fragment, elsewhere).ok);
    EXPECT_TRUE(token->is_consumed());
}

TEST_F(PreparedAdmission, CommitChecksInOrder) {
    open_store other(test::surface);
    const auto bind_token = store.prepare_bind_owner(fragment, delta, 1);
    // Reads the revision when called, so the expected value follows the store from 1 to 2 and 3. A
    // refused commit does not change it, so it does not matter which side of a comparison is
    // evaluated first.
    const auto refusal = [&](const std::string& message) {
        return store_operation_result{false, store.current_revision(), 0, 0, 0, message};
    };

    // The other store is at revision 0 and the token expects 1, so it would be stale there too;
    // the ownership message shows which check comes first. The result carries the other store's
    // revision, which is why the helper is not used.
    EXPECT_EQ(
        other.commit_prepared_bind(bind_token, fragment, delta),
        (store_operation_result{false, 0, 0, 0, 0, "retained resource prepared admission belongs to another store"}));
    // A null token is answered like a foreign one instead of being dereferenced.
    EXPECT_EQ(store.commit_prepared_bind(nullptr, fragment, delta),
              refusal("retained resource prepared admission belongs to another store"));
    // A bind token cannot be committed as an update. The refusal leaves it usable, as the bind
    // that follows shows.
    EXPECT_EQ(store.commit_prepared_update(bind_token, fragment, delta),
              refusal("retained resource prepared admission kind does not match commit"));
    const store_operation_result committed = store.commit_prepared_bind(bind_token, fragment, delta);
    EXPECT_TRUE(committed.ok);
    EXPECT_EQ(committed.revision, 2);
    // The token expects revision 1 and the store is now at 2, so it is both consumed and stale;
    // consumption is reported first.
    EXPECT_EQ(store.commit_prepared_bind(bind_token, fragment, delta),
              refusal("retained resource prepared admission was already consumed"));

    // A token of a refused preparation gives its own message, before staleness.
    const auto early = store.prepare_update_owner(test::fragment("w2", 2, {10, 11, 12}), test::delta(), 5);
    // A refused preparation still returns a token, which carries the refusal.
    EXPECT_FALSE(early->prepared_ok());
    // The token keeps the revision it was asked for, 5, not the store's current 2.
    EXPECT_EQ(early->prepared_revision(), 5);
    EXPECT_EQ(store.commit_prepared_update(early, test::fragment("w2", 2, {10, 11, 12}), test::delta()),
              refusal("retained resource store stale revision: expected 5, current 2"));

    // Two tokens at one revision: the first commit wins.
    owner_fragment next = fragment;
    next.generation = 2;
    // Preparing reserves nothing, so two tokens for the same update can exist side by side at
    // revision 2.
    const auto first = store.prepare_update_owner(next, delta, 2);
    const auto second = store.prepare_update_owner(next, delta, 2);
    EXPECT_TRUE(store.commit_prepared_update(first, next, delta).ok);
    EXPECT_EQ(store.commit_prepared_update(second, next, delta),
              refusal("retained resource prepared admission is stale: expected 2, current 3"));
    // Being refused as stale does not consume a token.
    EXPECT_FALSE(second->is_consumed());
}

TEST_F(PreparedAdmission, ChangedInputsComeAfterStaleness) {
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    // An unrelated owner with a free sequence moves the store from 1 to 2, which is enough to make
    // the token stale.
    ASSERT_TRUE(store.bind_owner(test::fragment("w3", 1, {50}), test::delta(), 1).ok);
    owner_fragment changed = fragment;
    changed.source = "other";
    // Both conditions hold here, a stale revision and a changed source, and the message names the
    // first.
    EXPECT_EQ(store.commit_prepared_bind(token, changed, delta).message,
              "retained resource prepared admission is stale: expected 1, current 2");
}

TEST_F(PreparedAdmission, CloseMakesEveryTokenStale) {
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    // Closing counts as a revision step, 1 to 2, so a token prepared earlier is refused by the
    // ordinary staleness check.
    store.close_store();
    EXPECT_EQ(store.commit_prepared_bind(token, fragment, delta),
              (store_operation_result{false, 2, 0, 0, 0,
                                      "retained resource prepared admission is stale: expected 1, current 2"}));
    // Prepared with the current revision 2, so the refusal can only come from the closed state and
    // not from a stale revision.
    const auto closed = store.prepare_bind_owner(fragment, delta, 2);
    EXPECT_EQ(closed->prepared_message(), "retained resource store is not open");
}

TEST_F(PreparedAdmission, ARefusedPreparation) {
    resource_delta colliding = delta;
    // Same id as the stored p but different content, which is a collision and not a duplicate.
    colliding.paints[0].opacity = 1;
    const auto token = store.prepare_bind_owner(fragment, colliding, 1);
    EXPECT_FALSE(token->prepared_ok());
    EXPECT_EQ(token->prepared_message(), "retained paint identity collision for p");
    // A refused token still knows its inputs; matching is independent of whether the preflight
    // accepted them.
    EXPECT_TRUE(token->matches_inputs(fragment, colliding));
    // The preflight stops at the first collision: p is compared with the stored one and q is never
    // reached, so the count is 1 where the accepted delta gives 2.
    EXPECT_EQ(token->prepared_explicit_comparisons(), 1);
    // The commit repeats the preparation's message but reports zero counters, although the token
    // itself holds a comparison count of 1.
    EXPECT_EQ(store.commit_prepared_bind(token, fragment, colliding),
              (store_operation_result{false, 1, 0, 0, 0, "retained paint identity collision for p"}));
    EXPECT_FALSE(token->is_consumed());
    // The rebuilt admission of a refused token has a row for every command, -1.
    const owner_admission rebuilt = token->rebuild_admission(fragment, colliding);
    EXPECT_FALSE(rebuilt.ok);
    // Parentheses matter here: they make three elements of -1, while braces would make the two
    // elements 3 and -1.
    EXPECT_EQ(rebuilt.ownerBinding.paintRows, std::vector<std::int32_t>(3, -1));
    EXPECT_EQ(rebuilt.ownerBinding.commands.size(), 3u);
}

// A fragment with more commands than the kept rows: -1 for the rest, never a
// read past the kept lists.
TEST_F(PreparedAdmission, RebuildWithMoreCommandsThanKeptRows) {
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    owner_fragment longer = fragment;
    longer.commands.push_back(test::command("w2", 13));
    // Rebuilding does not itself refuse inputs that differ from the prepared ones, so it has to
    // cope with four commands against three kept rows.
    const owner_admission rebuilt = token->rebuild_admission(longer, delta);
    const owner_binding& b = rebuilt.ownerBinding;
    // Fatal, because the checks below index element 3.
    ASSERT_EQ(b.paintRows.size(), 4u);
    EXPECT_EQ(b.paintRows[3], -1);
    EXPECT_EQ(b.imageRows[3], -1);
    EXPECT_EQ(b.glyphRows[3], -1);
    EXPECT_EQ(b.clipRows[3], -1);
    EXPECT_EQ(b.transformRows[3], -1);
    // The kept rows still reach their commands: the second one uses p, which the store holds at
    // row 0.
    EXPECT_EQ(b.paintRows[1], 0);
}

TEST_F(PreparedAdmission, CommitRebuildsWhatThePreflightFound) {
    const owner_admission admission = store.prepare_admission(fragment, delta, 1, true);
    const auto token = store.prepare_bind_owner(fragment, delta, 1);
    // Taken after both preparations, so whatever they add to the total is not credited to the
    // commit.
    const std::int32_t probes = store.index_probe_total();
    const store_operation_result result = store.commit_prepared_bind(token, fragment, delta);
    // An accepted commit reports the preflight's counters, unlike a refused one, and the revision
    // goes from 1 to 2.
    EXPECT_EQ(result, (store_operation_result{true, 2, admission.validations, admission.explicitComparisons,
                                              admission.payloadComparisons, "ok"}));
    // A lower bound only: the commit adds at least the preflight's probes and may make more of its
    // own.
    EXPECT_GE(store.index_probe_total(), probes + admission.indexProbes);
    EXPECT_EQ(store.owner_command_paint_row(1, 0), 1);  // q: after the stored p
    EXPECT_EQ(store.owner_command_paint_row(1, 1), 0);
    // The second command uses d; the store held no clips, so c takes row 0 and d row 1.
    EXPECT_EQ(store.owner_command_clip_row(1, 1), 1);
    // Three paints in the delta add one row: p was already stored and q is taken once.
    EXPECT_EQ(store.paint_count(), 2);
}

// The bind's sequence checks are the preflight's, so prepared binds keep them.
TEST_F(PreparedAdmission, PreparedBindsRefuseHeldAndRepeatedSequences) {
    // Sequence 1 is held by w1, and a single shared sequence is enough for a refusal.
    const auto held = store.prepare_bind_owner(test::fragment("w2", 1, {10, 1}), test::delta(), 1);
    EXPECT_EQ(held->prepared_message(), "retained resource owner w2 command range overlaps w1");
    // The repeated 10 is not next to the first one, so comparing neighbours would not find it.
    const auto repeated = store.prepare_bind_owner(test::fragment("w2", 1, {10, 11, 10}), test::delta(), 1);
    EXPECT_EQ(repeated->prepared_message(), "retained resource owner w2 repeats command sequence 10");
    EXPECT_FALSE(store.commit_prepared_bind(repeated, test::fragment("w2", 1, {10, 11, 10}), test::delta()).ok);
    // Only w1 remains; neither the preparations nor the refused commit added an owner.
    EXPECT_EQ(store.owner_count(), 1);
}

TEST_F(PreparedAdmission, AnInterruptedCommitLeavesTheTokenUnconsumed) {
    test::failing_store failing(test::surface);
    resource_delta held = test::delta();
    held.paints = {test::paint("p")};
    // Brings this store to the fixture's starting point, p stored at revision 1, so the fixture's
    // fragment and delta fit it.
    ASSERT_TRUE(failing.bind_owner(test::fragment("w1", 1, {1}), held, 0).ok);
    const auto token = failing.prepare_bind_owner(fragment, delta, 1);
    const std::string before = failing.store_diagnostics();
    const std::int32_t keys = failing.index_key_count();
    // Reset after the bind and the preparation, so that only calls made during the commit count
    // towards the failing third one.
    failing.calls = 0;
    failing.fail_at = 3;
    EXPECT_THROW(failing.commit_prepared_bind(token, fragment, delta), std::runtime_error);
    EXPECT_FALSE(token->is_consumed());
    // The exception must leave no partial commit behind, neither in the diagnostics nor in the
    // number of index keys.
    EXPECT_EQ(failing.store_diagnostics(), before);
    EXPECT_EQ(failing.index_key_count(), keys);
    failing.fail_at = 0;
    // The retry uses the same token, so it succeeds only if the interrupted commit left both the
    // revision and the token as they were.
    EXPECT_TRUE(failing.commit_prepared_bind(token, fragment, delta).ok);
    EXPECT_TRUE(token->is_consumed());
}

}  // namespace
}  // namespace orvo
