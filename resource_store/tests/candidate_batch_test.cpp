// Candidate batches: the batch checks, duplicate owners and sequences, item
// preflights against the store and the shared staging, staging figures and
// bucket sizing, and the batch commit with its checks.
#include <gtest/gtest.h>

#include <functional>

#include "failing_store.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

using test::open_store;
using test::scripted_store;

// Owner k holds the sequences 10k and 10k + 1.
owner_fragment owner_fragment_of(int k, std::int32_t generation) {
    // Owner 2, for example, holds 20 and 21. No two owners share a sequence, so duplicates appear
    // only where a test writes them.
    return test::fragment("o" + std::to_string(k), generation, {10 * k, 10 * k + 1});
}

class CandidateBatch : public ::testing::Test {
protected:
    // Gives the tests access to close_store and set_revision, to reach states that are tedious to
    // build through binds.
    open_store store{test::surface};

    void SetUp() override {
        for (int k = 0; k < 4; ++k) {
            // Each bind expects the revision left by the one before, so k serves as owner number
            // and revision alike. The store ends at revision 4 with every owner at generation 1.
            ASSERT_TRUE(store.bind_owner(owner_fragment_of(k, 1), test::delta(), k).ok);
        }
    }

    // Updates of owners 0 to n-1, each with an empty delta.
    static std::vector<owner_fragment> updates(int n) {
        std::vector<owner_fragment> fragments;
        for (int k = 0; k < n; ++k) {
            // Generation 2 is the smallest that passes as newer than the bound 1.
            fragments.push_back(owner_fragment_of(k, 2));
        }
        return fragments;
    }
    static std::vector<resource_delta> deltas(int n) { return std::vector<resource_delta>(n, test::delta()); }

    // Returns the batch's message, or "ok". On the way it checks that a refused batch is still a
    // real object which remembers the revision it was prepared for and is not consumed. The
    // default 4 is the revision after SetUp.
    std::string refusal_of(const std::vector<owner_fragment>& f, const std::vector<resource_delta>& d,
                           std::int32_t revision = 4) {
        const auto batch = store.prepare_candidate_batch(f, d, revision);
        EXPECT_NE(batch, nullptr);
        EXPECT_EQ(batch->prepared_revision(), revision);
        EXPECT_FALSE(batch->is_consumed());
        return batch->prepared_ok() ? "ok" : batch->prepared_message();
    }
};

TEST_F(CandidateBatch, BatchChecks) {
    const std::string size = "retained resource candidate batch requires 1..4096 parallel fragment/delta items";
    EXPECT_EQ(refusal_of({}, {}), size);
    // Three fragments against two deltas: the lists are paired by index, so unequal lengths are
    // refused with the same message as an empty or oversized batch.
    EXPECT_EQ(refusal_of(updates(3), deltas(2)), size);
    EXPECT_EQ(refusal_of(std::vector<owner_fragment>(4097, owner_fragment_of(0, 2)), deltas(4097)), size);
    EXPECT_EQ(refusal_of(updates(2), deltas(2), 3), "retained resource store stale revision: expected 3, current 4");
    EXPECT_EQ(refusal_of(updates(2), deltas(2)), "ok");

    // 4096 items pass the size check (and stop at the duplicate owner).
    EXPECT_EQ(refusal_of(std::vector<owner_fragment>(4096, owner_fragment_of(0, 2)), deltas(4096)),
              "retained resource candidate batch duplicates owner o0");

    open_store closed(test::surface);
    closed.close_store();
    EXPECT_EQ(closed.prepare_candidate_batch(updates(1), deltas(1), 1)->prepared_message(),
              "retained resource store is not open");
    open_store exhausted(test::surface);
    exhausted.set_revision(test::int_max);
    // The expected revision equals the current one, so the staleness check passes. What remains is
    // that a commit could not raise the revision any further.
    EXPECT_EQ(exhausted.prepare_candidate_batch(updates(1), deltas(1), test::int_max)->prepared_message(),
              "retained resource store revision exhausted");
}

TEST_F(CandidateBatch, CommandAndEntryTotals) {
    const std::string limit = "retained resource candidate batch exceeds 65536 commands or delta entries";
    // 65536 commands in all pass, one more is refused.
    std::vector<owner_fragment> f(16, test::fragment("x", 1, std::vector<std::int32_t>(4096, 0)));
    // Not compared with "ok", since the fragments share owner x and sequence 0 and the batch is
    // refused later for another reason. The point is just that the total is not what stops it.
    EXPECT_NE(refusal_of(f, deltas(16)), limit);
    f.push_back(test::fragment("y", 1, {0}));
    EXPECT_EQ(refusal_of(f, deltas(17)), limit);
    std::vector<resource_delta> d = deltas(2);
    d[0].paints.assign(65536, test::paint("p"));
    // The two updates bring 4 commands on top of the 65536 entries and the limit is still not
    // reported, so commands and delta entries are totalled separately.
    EXPECT_NE(refusal_of(updates(2), d), limit);
    // One clip in another item makes 65537: the total runs over all items and all kinds.
    d[1].clips = {test::clip("c")};
    EXPECT_EQ(refusal_of(updates(2), d), limit);
}

TEST_F(CandidateBatch, DuplicateOwnersAndSequencesBeforeAnyPreflight) {
    std::vector<owner_fragment> f = updates(3);
    // Stays in place for every check below. If items were preflighted while duplicates are being
    // looked for, item 1 would be reported before the duplicates in item 2.
    f[1].generation = 1;  // would fail its preflight
    f[2] = owner_fragment_of(0, 3);
    EXPECT_EQ(refusal_of(f, deltas(3)), "retained resource candidate batch duplicates owner o0");
    // Repeated inside a single fragment.
    f[2] = test::fragment("o2", 2, {7, 7});
    EXPECT_EQ(refusal_of(f, deltas(3)), "retained resource candidate batch duplicates command sequence 7");
    // 20 belongs to owner 2, but 1 is already the second sequence of owner 0 in the first
    // fragment.
    f[2] = test::fragment("o2", 2, {20, 1});
    EXPECT_EQ(refusal_of(f, deltas(3)), "retained resource candidate batch duplicates command sequence 1");
    // Negative sequences pass through the duplicate check like others, and the message shows the
    // sign.
    f[2] = test::fragment("o2", 2, {-5, 20, -5});
    EXPECT_EQ(refusal_of(f, deltas(3)), "retained resource candidate batch duplicates command sequence -5");
}

TEST_F(CandidateBatch, ItemRefusals) {
    std::vector<owner_fragment> f = updates(3);
    f[1].generation = 1;
    const auto batch = store.prepare_candidate_batch(f, deltas(3), 4);
    EXPECT_EQ(
        batch->prepared_message(),
        "retained resource candidate batch item 1: retained resource owner o1 requires a newer fragment generation");
    // Item 0 was prepared before item 1 was refused, and the batch keeps it.
    EXPECT_EQ(batch->candidate_count(), 1);
    // Items of a batch are updates: an owner that the store has never bound is refused, even at
    // generation 1.
    f[1] = test::fragment("fresh", 1, {99});
    EXPECT_EQ(refusal_of(f, deltas(3)),
              "retained resource candidate batch item 1: retained resource owner fresh requires an initial binding");
    // The store is left as it was.
    EXPECT_EQ(store.current_revision(), 4);
    // The four binds of SetUp; preparing adds nothing to the total.
    EXPECT_EQ(store.admission_total(), 4);
}

TEST_F(CandidateBatch, LaterItemsSeeWhatEarlierItemsStaged) {
    std::vector<owner_fragment> f = updates(4);
    std::vector<resource_delta> d = deltas(4);
    d[0].paints = {test::paint("shared")};
    d[0].images = {test::image("img", 2)};
    // Item 1 brings no paint of its own, so this resolves only through what item 0 staged.
    f[1].commands[0].paintId = "shared";
    d[2].paints = {test::paint("shared")};  // a duplicate of the staged paint
    d[3].images = {test::image("img", 3)};
    f[3].commands[1].kind = "image";
    f[3].commands[1].resourceId = "img";
    // Item 3 brings generation 3 itself but asks for 2, which item 0 staged. The command has to
    // get the exact generation, not the latest.
    f[3].commands[1].imageGeneration = 2;
    const auto batch = store.prepare_candidate_batch(f, d, 4);
    ASSERT_TRUE(batch->prepared_ok()) << batch->prepared_message();
    EXPECT_EQ(batch->candidate_count(), 4);
    // The shared paint and the images at generations 2 and 3. The repeated paint of item 2 is
    // compared instead, which gives the single comparison below.
    EXPECT_EQ(batch->prepared_validations(), 3);
    EXPECT_EQ(batch->prepared_explicit_comparisons(), 1);

    const store_operation_result result = store.commit_prepared_candidate_batch(batch, f, d);
    // Four items raise the revision by one, from 4 to 5. Then come 3 validations, 1 explicit
    // comparison and 0 payload comparisons.
    EXPECT_EQ(result, (store_operation_result{true, 5, 3, 1, 0, "ok"}));
    // The whole batch counts as one admission on top of the four binds.
    EXPECT_EQ(store.admission_total(), 5);
    EXPECT_EQ(store.paint_count(), 1);
    EXPECT_EQ(store.image_count(), 2);
    EXPECT_EQ(store.owner_command_paint_row(1, 0), 0);
    // Row 0 is the image at generation 2; the latest key below gives row 1, generation 3.
    EXPECT_EQ(store.owner_command_image_row(3, 1), 0);
    EXPECT_EQ(store.find_key("12:image-latest:3:img:0"), 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(store.owner_generation(k), 2);
    }
    // The revision has moved on too, so this batch is also stale. The message shows that
    // consumption is checked first.
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, d).message,
              "retained resource prepared candidate batch was already consumed");

    // A staged record with another body collides; an older generation regresses.
    d[2].paints = {test::paint("shared", 7)};
    f = updates(4);
    for (owner_fragment& fragment : f) {
        // The commit left the four owners at generation 2.
        fragment.generation = 3;
    }
    // The store holds generations 2 and 3, so 4 would be welcome there. It is the 5 staged by item
    // 0 that turns item 3 into a regression.
    d[0].images = {test::image("img", 5)};
    d[3].images = {test::image("img", 4)};
    d[2].paints.clear();
    const auto regressed = store.prepare_candidate_batch(f, d, 5);
    EXPECT_EQ(regressed->prepared_message(),
              "retained resource candidate batch item 3: retained image img generation regressed from 5 to 4");
    d[3].images.clear();
    // New to the store, so the collision in item 3 can only come from what item 2 staged.
    d[2].paints = {test::paint("other")};
    d[3].paints = {test::paint("other", 9)};
    EXPECT_EQ(store.prepare_candidate_batch(f, d, 5)->prepared_message(),
              "retained resource candidate batch item 3: retained paint identity collision for other");
}

TEST_F(CandidateBatch, CommitChecksInOrder) {
    std::vector<owner_fragment> f = updates(3);
    std::vector<resource_delta> d = deltas(3);
    d[1].paints = {test::paint("p")};
    const auto batch = store.prepare_candidate_batch(f, d, 4);
    ASSERT_TRUE(batch->prepared_ok());
    // Reads the revision when called, not when defined: after the update of owner 3 further down
    // it expects 5 instead of 4.
    const auto refusal = [&](const std::string& message) {
        return store_operation_result{false, store.current_revision(), 0, 0, 0, message};
    };
    const std::string changed = "retained resource prepared candidate batch inputs were changed or reordered";

    open_store other(test::surface);
    // The batch remembers the identity of the store that prepared it. A null batch, tried next,
    // gets the same message.
    EXPECT_EQ(other.commit_prepared_candidate_batch(batch, f, d).message,
              "retained resource prepared candidate batch belongs to another store");
    EXPECT_EQ(store.commit_prepared_candidate_batch(nullptr, f, d),
              refusal("retained resource prepared candidate batch belongs to another store"));
    std::vector<owner_fragment> swapped = f;
    // Fragments and deltas are swapped in step, so each pair still belongs together and the order
    // alone is wrong.
    std::swap(swapped[0], swapped[1]);
    std::vector<resource_delta> swapped_deltas = d;
    std::swap(swapped_deltas[0], swapped_deltas[1]);
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, swapped, swapped_deltas), refusal(changed));
    // A missing last item counts as a change as well, on either list.
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, std::vector<owner_fragment>(f.begin(), f.end() - 1), d),
              refusal(changed));
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, std::vector<resource_delta>(d.begin(), d.end() - 1)),
              refusal(changed));
    EXPECT_FALSE(batch->matches_inputs(swapped, swapped_deltas));
    EXPECT_TRUE(batch->matches_inputs(f, d));

    // A batch refused while it was being prepared can still be handed to the commit, which answers
    // with the batch's own message and changes nothing.
    const auto refused = store.prepare_candidate_batch(updates(1), deltas(1), 9);
    EXPECT_EQ(store.commit_prepared_candidate_batch(refused, updates(1), deltas(1)),
              refusal("retained resource store stale revision: expected 9, current 4"));

    // Owner 3 is not part of the batch, but the revision covers the whole store, so any successful
    // change makes a prepared batch stale.
    ASSERT_TRUE(store.update_owner(owner_fragment_of(3, 2), test::delta(), 4).ok);
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, d),
              refusal("retained resource prepared candidate batch is stale: expected 4, current 5"));
    // None of the refusals above used the batch up.
    EXPECT_FALSE(batch->is_consumed());
}

// The commit compares every item with its inputs, the first one included.
TEST_F(CandidateBatch, OnlyTheFirstItemChanged) {
    const std::vector<owner_fragment> f = updates(3);
    std::vector<resource_delta> d = deltas(3);
    d[0].paints = {test::paint("p")};
    const auto batch = store.prepare_candidate_batch(f, d, 4);
    ASSERT_TRUE(batch->prepared_ok());
    const store_operation_result changed{
        false, 4, 0, 0, 0, "retained resource prepared candidate batch inputs were changed or reordered"};
    std::vector<owner_fragment> first_fragment = f;
    // Owner, generation and commands stay the same, so the comparison has to reach this field too.
    first_fragment[0].source = "other";
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, first_fragment, d), changed);
    std::vector<resource_delta> first_delta = d;
    // The paint keeps its id and differs in its body, so comparing ids alone would miss it.
    first_delta[0].paints[0].opacity = 1;
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, first_delta), changed);
    EXPECT_FALSE(batch->is_consumed());
    EXPECT_EQ(store.paint_count(), 0);
    // After two refusals the batch still commits with the inputs it was prepared from.
    EXPECT_TRUE(store.commit_prepared_candidate_batch(batch, f, d).ok);
}

TEST_F(CandidateBatch, AGlyphStagedByAnEarlierItem) {
    // The store holds one glyph, so the staged ones take rows 1 and 2.
    resource_delta held = test::delta();
    held.glyphs = {test::glyph(test::glyph_id(1))};
    // Takes the store from revision 4 to 5 and puts the first glyph in row 0. Owner 3 is used
    // because the batch below updates owners 0 to 2.
    ASSERT_TRUE(store.update_owner(owner_fragment_of(3, 2), held, 4).ok);

    std::vector<owner_fragment> f = updates(3);
    std::vector<resource_delta> d = deltas(3);
    // The glyph used later is the second in its list, so a lookup that gave the first staged row,
    // or forgot the stored one, would be noticed.
    d[0].glyphs = {test::glyph(test::glyph_id(5)), test::glyph(test::glyph_id(7), "01020304")};
    d[1].glyphs = {test::glyph(test::glyph_id(7), "01020304")};  // a duplicate of the second staged glyph
    f[2].commands[1].kind = "glyphAlpha";
    f[2].commands[1].resourceId = test::glyph_id(7);
    const auto batch = store.prepare_candidate_batch(f, d, 5);
    ASSERT_TRUE(batch->prepared_ok()) << batch->prepared_message();
    // Two new glyphs validated and one duplicate compared, with its payload.
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, d), (store_operation_result{true, 6, 2, 1, 1, "ok"}));
    EXPECT_EQ(store.glyph_count(), 3);
    // One stored glyph plus position 1 in the staged list gives row 2.
    EXPECT_EQ(store.owner_command_glyph_row(2, 1), 2);
    // Three glyphs of 4 bytes each; the duplicate adds none.
    EXPECT_EQ(store.payload_total(), 12);

    // Another body under a staged glyph's id collides with it.
    for (owner_fragment& fragment : f) {
        fragment.generation = 3;
    }
    d[0].glyphs = {test::glyph(test::glyph_id(6))};
    d[1].glyphs = {test::glyph(test::glyph_id(6), "01020304")};
    EXPECT_EQ(store.prepare_candidate_batch(f, d, 6)->prepared_message(),
              "retained resource candidate batch item 1: retained glyph identity collision for " + test::glyph_id(6));
}

// A new image below the generation that an earlier item staged regresses,
// also when the store holds no image of any id.
TEST_F(CandidateBatch, ARegressionAgainstAStagedImage) {
    std::vector<resource_delta> d = deltas(2);
    // The store has no images at all, so the generation to regress from is found in the staging
    // alone.
    d[0].images = {test::image("img", 3)};
    d[1].images = {test::image("img", 2)};
    EXPECT_EQ(refusal_of(updates(2), d),
              "retained resource candidate batch item 1: retained image img generation regressed from 3 to 2");
    // A step up from the staged 3 is accepted, so it is the order of generations that counts and
    // not the repeated id.
    d[1].images = {test::image("img", 4)};
    EXPECT_EQ(refusal_of(updates(2), d), "ok");
}

// The store's totals after a batch commit: its comparisons and the probes of
// its preflights and of its key writes.
TEST_F(CandidateBatch, TotalsAfterABatchCommit) {
    std::vector<owner_fragment> f = updates(3);
    std::vector<resource_delta> d = deltas(3);
    d[0].paints = {test::paint("p")};
    d[0].glyphs = {test::glyph(test::glyph_id(1))};
    d[1].paints = {test::paint("p")};
    d[1].glyphs = {test::glyph(test::glyph_id(1))};
    d[2].images = {test::image("img", 1)};
    f[2].commands[0].paintId = "p";
    ASSERT_EQ(store.index_probe_total(), 0);  // every key of the bound owners sits alone in its bucket
    const auto batch = store.prepare_candidate_batch(f, d, 4);
    ASSERT_TRUE(batch->prepared_ok()) << batch->prepared_message();
    EXPECT_EQ(store.commit_prepared_candidate_batch(batch, f, d), (store_operation_result{true, 5, 3, 2, 1, "ok"}));
    // Paint, glyph and image once each. The copies in item 1 are compared, which gives the two
    // comparisons, and just the glyph's counts for the payload.
    EXPECT_EQ(store.validation_total(), 3);
    EXPECT_EQ(store.explicit_comparison_total(), 2);
    EXPECT_EQ(store.payload_comparison_total(), 1);
    // One probe for each item's owner lookup; the new keys go to empty buckets.
    EXPECT_EQ(store.index_probe_total(), 3);
}

// A batch made of tokens the caller holds: the commit consumes the batch, not them.
TEST_F(CandidateBatch, CandidateTokensStayUnconsumed) {
    // Both tokens are prepared at revision 4, which works because preparing does not move the
    // revision.
    const auto first = store.prepare_update_owner(owner_fragment_of(0, 2), test::delta(), 4);
    const auto second = store.prepare_update_owner(owner_fragment_of(1, 2), test::delta(), 4);
    // Put together by hand with zeros for the batch's own figures, so the sums checked below come
    // from the two tokens.
    const auto batch = make_prepared_candidate_batch(store.identity(), 4, true, "ok", {first, second}, 0, 0, 0);
    // Its figures are the sums of theirs.
    ASSERT_GT(first->prepared_index_probes(), 0);
    EXPECT_EQ(batch->prepared_index_probes(), first->prepared_index_probes() + second->prepared_index_probes());
    EXPECT_EQ(batch->prepared_payload_comparisons(), 0);
    EXPECT_TRUE(store.commit_prepared_candidate_batch(batch, updates(2), deltas(2)).ok);
    EXPECT_TRUE(batch->is_consumed());
    EXPECT_FALSE(first->is_consumed());
    EXPECT_FALSE(second->is_consumed());
    // Two tokens in one batch still raise the revision once.
    EXPECT_EQ(store.current_revision(), 5);
}

TEST_F(CandidateBatch, CandidateAdmissionOutsideTheCandidates) {
    const auto batch = store.prepare_candidate_batch(updates(2), deltas(2), 4);
    ASSERT_EQ(batch->candidate_count(), 2);
    EXPECT_EQ(batch->candidate_admission(1, owner_fragment_of(1, 2), test::delta()).message, "ok");
    // One past the last item, below the first, and the largest value: an index outside the
    // candidates has to give a refusal, not a read out of bounds.
    for (const std::int32_t index : {2, -1, test::int_max}) {
        const owner_admission none = batch->candidate_admission(index, owner_fragment_of(1, 2), test::delta());
        EXPECT_FALSE(none.ok);
        EXPECT_EQ(none.message, "retained resource prepared candidate batch has no item " + std::to_string(index));
        // The refused admission is still labelled with the owner and generation of the fragment
        // passed in, but it has no commands.
        EXPECT_EQ(none.ownerBinding.ownerId, "o1");
        EXPECT_EQ(none.ownerBinding.generation, 2);
        EXPECT_TRUE(none.ownerBinding.commands.empty());
    }
}

TEST_F(CandidateBatch, SumsStopAtTheLargestValue) {
    owner_admission heavy = initial_admission("o0", 2);
    heavy.ok = true;
    heavy.validations = test::int_max;
    // One below the maximum, so the first candidate fits and adding the second goes over.
    heavy.indexProbes = test::int_max - 1;
    const auto candidate =
        make_prepared_admission(store.identity(), heavy, owner_fragment_of(0, 2), test::delta(), 4, false);
    // The same candidate twice doubles each figure, and the sums have to stop at the maximum
    // instead of overflowing.
    const auto batch = make_prepared_candidate_batch(store.identity(), 4, true, "ok", {candidate, candidate}, 0, 0, 0);
    EXPECT_EQ(batch->prepared_validations(), test::int_max);
    EXPECT_EQ(batch->prepared_index_probes(), test::int_max);
    EXPECT_EQ(batch->candidate_count(), 2);
    EXPECT_EQ(batch->staging_counter_3(), 0);
    EXPECT_EQ(batch->staging_counter_4(), 0);
}

TEST_F(CandidateBatch, AnInterruptedCommitChangesNothing) {
    // Three bound owners and a batch updating all three, one bringing a paint
    // that another uses, one an image.
    const auto prepare = [](test::failing_store& store) {
        // Here the owner number is the expected revision as well, so each prepared store ends at
        // revision 3.
        for (int owner = 0; owner < 3; ++owner) {
            EXPECT_TRUE(store.bind_owner(owner_fragment_of(owner, 1), test::delta(), owner).ok);
        }
    };
    std::vector<owner_fragment> f = updates(3);
    std::vector<resource_delta> d = deltas(3);
    d[0].paints = {test::paint("p")};
    d[2].images = {test::image("img", 1)};
    f[2].commands[0].paintId = "p";

    test::failing_store counting(test::surface);
    prepare(counting);
    // Starts the count after the binds, so that it covers the batch alone.
    counting.calls = 0;
    // A run without failures, which tells how many calls there are to interrupt and what the
    // finished store looks like.
    ASSERT_TRUE(counting.commit_prepared_candidate_batch(counting.prepare_candidate_batch(f, d, 3), f, d).ok);
    const int writes = counting.calls;
    // Makes sure the loop below has real work; with no counted calls it would pass without testing
    // anything.
    ASSERT_GT(writes, 8);

    // Interrupts the commit at its first call, then at its second and so on to the last, each time
    // on a new store, so each possible stopping point is tried.
    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE(k);
        test::failing_store failing(test::surface);
        prepare(failing);
        const auto batch = failing.prepare_candidate_batch(f, d, 3);
        ASSERT_TRUE(batch->prepared_ok());
        // Taken after preparing and before the commit, so a difference can only come from the
        // interrupted commit.
        const std::string before = failing.store_diagnostics();
        const std::int32_t keys = failing.index_key_count();
        const std::int32_t probes = failing.index_probe_total();
        // Resets the count so that fail_at is measured from the start of the commit.
        failing.calls = 0;
        failing.fail_at = k;
        EXPECT_THROW(failing.commit_prepared_candidate_batch(batch, f, d), std::runtime_error);
        // The commit has to undo everything it did before the throw: the rows, the keys and the
        // probe count, which the next two checks cover.
        EXPECT_EQ(failing.store_diagnostics(), before);
        EXPECT_EQ(failing.index_key_count(), keys);
        EXPECT_EQ(failing.index_probe_total(), probes);
        EXPECT_EQ(failing.owner_generation(0), 1);
        // Row 4 is the first command of owner 2, as owners 0 and 1 hold two commands each. It has
        // no paint before the commit and gets paint row 0 after it.
        EXPECT_EQ(failing.command_paint_row(4), -1);
        EXPECT_FALSE(batch->is_consumed());
        // Turns the failure off and retries with the same batch, which must still be usable
        // because it was not consumed.
        failing.fail_at = 0;
        EXPECT_TRUE(failing.commit_prepared_candidate_batch(batch, f, d).ok);
        EXPECT_EQ(failing.owner_generation(0), 2);
        EXPECT_EQ(failing.command_paint_row(4), 0);
        // The retried store has to match the one that was never interrupted, so the failed attempt
        // left no trace in the diagnostics.
        EXPECT_EQ(failing.store_diagnostics(), counting.store_diagnostics());
    }
}

// Item 1 alone fits the store's limits; after what item 0 staged it does not.
TEST(CandidateBatchLimits, CrossedOnlyByWhatEarlierItemsStaged) {
    struct limit_case {
        std::string name;
        // Sets one reported figure close to its limit, which avoids filling the store with tens of
        // thousands of records.
        std::function<void(scripted_store&)> crowd;
        resource_delta first, second;
        std::string message;
    };
    const std::string entries = "retained resource store exceeds 65536 entries/commands or 64 MiB";
    // Builds a delta from an empty one, so each case names just the records it adds.
    const auto of = [](auto&& add) {
        resource_delta d = test::delta();
        add(d);
        return d;
    };
    const resource_delta paint = of([](resource_delta& d) { d.paints = {test::paint("p")}; });
    const resource_delta image = of([](resource_delta& d) { d.images = {test::image("img", 1)}; });  // 8 bytes
    const resource_delta glyph = of([](resource_delta& d) { d.glyphs = {test::glyph(test::glyph_id(1))}; });
    const resource_delta clip = of([](resource_delta& d) { d.clips = {test::clip("c0")}; });
    const resource_delta transform = of([](resource_delta& d) { d.transforms = {test::transform("t")}; });
    const resource_delta second_clip = of([](resource_delta& d) { d.clips = {test::clip("c")}; });
    // Leaves room for one entry. The second item alone reaches exactly 65536, which is allowed;
    // with the first item's record before it the sum is 65537.
    const auto crowd_entries = [](scripted_store& s) { s.entries = 65536 - 1; };
    const std::vector<limit_case> cases = {
        {"entries after a paint", crowd_entries, paint, second_clip, entries},
        {"entries after an image", crowd_entries, image, second_clip, entries},
        {"entries after a glyph", crowd_entries, glyph, second_clip, entries},
        {"entries after a clip", crowd_entries, clip, second_clip, entries},
        {"entries after a transform", crowd_entries, transform, second_clip, entries},
        {"payload", [](scripted_store& s) { s.payload = 67108864 - 8; }, image, glyph, entries},
        // The image's generation and latest keys.
        {"index nodes", [](scripted_store& s) { s.keys = 200704 - 2; }, image, paint,
         "retained resource store exceeds 200704 index nodes"},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted_store store(test::surface);
        ASSERT_TRUE(store.bind_owner(test::fragment("a", 1, {1}), test::delta(), 0).ok);
        ASSERT_TRUE(store.bind_owner(test::fragment("b", 1, {2}), test::delta(), 1).ok);
        // Comes after the binds, so that these are not themselves refused for lack of room.
        c.crowd(store);
        const std::vector<owner_fragment> f = {test::fragment("a", 2, {1}), test::fragment("b", 2, {2})};
        // The control: the second item passes alone, so the refusal below is due to the first
        // item's staging.
        EXPECT_EQ(store.prepare_candidate_batch({f[1]}, {c.second}, 2)->prepared_message(), "ok");
        EXPECT_EQ(store.prepare_candidate_batch(f, {c.first, c.second}, 2)->prepared_message(),
                  "retained resource candidate batch item 1: " + c.message);
    }
}

// The staging figures a batch reports: the probes of its duplicate pass and
// then of its items' lookups, in indexes whose bucket count the batch's size
// chose. A plain key index of that size, fed the same keys, counts the same.
class StagingFigures : public ::testing::Test {
protected:
    retained_resource_store store{test::surface};

    // Items of one command each (sequence 1000 + k) for owners b0.., with
    // `extra` further commands on the last item and one paint per item.
    struct batch_inputs {
        std::vector<owner_fragment> fragments;
        std::vector<resource_delta> deltas;
    };
    static batch_inputs inputs(int items, int extra, bool duplicate_at_end) {
        batch_inputs in;
        const std::vector<std::string> owners = owner_ids(items);
        for (int k = 0; k < items; ++k) {
            std::vector<std::int32_t> sequences{1000 + k};
            if (k == items - 1) {
                for (int e = 0; e < extra; ++e) {
                    sequences.push_back(5000 + e);
                }
                if (duplicate_at_end) {
                    // Repeats the sequence of item 0 as the very last command, so the duplicate
                    // pass goes through the whole batch before it stops.
                    sequences.push_back(1000);
                }
            }
            in.fragments.push_back(test::fragment(owners[static_cast<std::size_t>(k)], 2, sequences));
            resource_delta d = test::delta();
            d.paints = {test::paint("bp" + std::to_string(k))};
            in.deltas.push_back(d);
        }
        return in;
    }

    // Owner ids whose buckets among 64 are the same.
    static std::vector<std::string> owner_ids(int count) {
        std::vector<std::string> ids;
        // Tries b0, b1, b2 and so on, keeping those that share b0's bucket, so b0 itself is always
        // the first id. The number tried is open; the loop ends once enough are found.
        for (int i = 0; static_cast<int>(ids.size()) < count; ++i) {
            const std::string id = "b" + std::to_string(i);
            if (key_bucket_hash(id, 64) == key_bucket_hash("b0", 64)) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    // The probes of the duplicate pass in indexes of `buckets` buckets.
    static std::int32_t duplicate_pass_probes(const batch_inputs& in, std::int32_t buckets) {
        // Owners and sequences have separate indexes of the same bucket count, and the result is
        // the sum of their probes.
        key_index owners(buckets);
        key_index sequences(buckets);
        for (std::size_t k = 0; k < in.fragments.size(); ++k) {
            // A lookup goes before each insert, in the order of the batch. Lookups count probes
            // too, so leaving one out or changing the order would give another figure.
            if (find_index_key(owners, in.fragments[k].ownerId) >= 0) {
                break;
            }
            put_index_key(owners, in.fragments[k].ownerId, static_cast<std::int32_t>(k));
            for (const render_command& c : in.fragments[k].commands) {
                const std::string key = format_index_key("command-sequence", "", c.sequence);
                if (find_index_key(sequences, key) >= 0) {
                    // The sequence that turns out to be a duplicate is looked up but not inserted,
                    // and nothing after it is counted.
                    return owners.probe_count + sequences.probe_count;
                }
                put_index_key(sequences, key, static_cast<std::int32_t>(k));
            }
        }
        return owners.probe_count + sequences.probe_count;
    }
};

TEST_F(StagingFigures, RefusalsBeforeTheDuplicatePassReportNone) {
    const batch_inputs in = inputs(3, 0, false);
    // The store is at revision 0, so 7 is stale; the empty batch on the next line fails the size
    // check.
    EXPECT_EQ(store.prepare_candidate_batch(in.fragments, in.deltas, 7)->staging_probe_count(), 0);
    EXPECT_EQ(store.prepare_candidate_batch({}, {}, 0)->staging_probe_count(), 0);
}

TEST_F(StagingFigures, BucketSizingAtTheEdges) {
    // n + c + 2e with one paint per item and the duplicate as one more
    // command: 4n + extra + 1. The owner ids share one bucket of 64, so every
    // bucket count gives other figures.
    struct edge {
        int items, extra;
        std::int32_t buckets, neighbour;
    };
    // The pairs sit on either side of a step: 15 items and 3 extra give 60 + 3 + 1 = 64 and keep
    // 64 buckets, while 16 items give 65 and move to 128. Likewise 4096 keeps 4096 and 4097 moves
    // to 8192. The last case, 8205, shows that the count stops at 8192.
    for (const edge& e : {edge{15, 3, 64, 128}, edge{16, 0, 128, 64}, edge{31, 3, 128, 256}, edge{32, 0, 256, 128},
                          edge{1, 4091, 4096, 8192}, edge{1, 4092, 8192, 4096}, edge{1, 8200, 8192, 16384}}) {
        SCOPED_TRACE(std::to_string(e.items) + " items, " + std::to_string(e.extra) + " extra commands");
        const batch_inputs in = inputs(e.items, e.extra, true);
        // None of these owners is bound, which does not matter here because the duplicate is
        // reported before an item is preflighted.
        const auto batch = store.prepare_candidate_batch(in.fragments, in.deltas, 0);
        EXPECT_EQ(batch->prepared_message(), "retained resource candidate batch duplicates command sequence 1000");
        EXPECT_EQ(batch->staging_probe_count(), duplicate_pass_probes(in, e.buckets));
        // Ensures that the figure really depends on the bucket count; if both sizes gave the same
        // probes, the check above would not prove which one was chosen.
        EXPECT_NE(batch->staging_probe_count(), duplicate_pass_probes(in, e.neighbour));
    }
}

TEST_F(StagingFigures, AnAcceptedBatchAddsItsItemsLookups) {
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(
            store.bind_owner(test::fragment(owner_ids(3)[static_cast<std::size_t>(k)], 1, {1000 + k}), test::delta(), k)
                .ok);
    }
    batch_inputs in = inputs(3, 0, false);
    for (int k = 0; k < 3; ++k) {
        // Each command names the paint of its own item, which adds the second lookup that the
        // model below repeats.
        in.fragments[static_cast<std::size_t>(k)].commands[0].paintId = "bp" + std::to_string(k);
    }
    const auto batch = store.prepare_candidate_batch(in.fragments, in.deltas, 3);
    ASSERT_TRUE(batch->prepared_ok()) << batch->prepared_message();
    // 3 + 3 + 2 x 3 = 12: 64 buckets. Each item looks up its paint when it is
    // admitted and when its command is resolved, then stages it.
    key_index resources(64);
    for (int k = 0; k < 3; ++k) {
        const std::string key = format_index_key("paint", "bp" + std::to_string(k), 0);
        // Called for its effect on the probe count; the result is not needed. The first call
        // stands for the admission, the second for the command.
        find_index_key(resources, key);
        find_index_key(resources, key);
        put_index_key(resources, key, k);
    }
    // The paints staged by earlier items stay in the index, so later lookups can pass over them.
    // That is why the model uses one index for all three items.
    EXPECT_EQ(batch->staging_probe_count(), duplicate_pass_probes(in, 64) + resources.probe_count);
}

}  // namespace
}  // namespace orvo
