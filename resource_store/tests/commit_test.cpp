// Commits and the one-step operations: bind and update with their rows, keys,
// totals and revision; preflights that change nothing; probe totals equal to
// walks of the chains; an apply that completes or changes nothing; the
// exhausted revision and saturating totals.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "failing_store.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace orvo {
namespace {

using test::failing_store;
using test::open_store;

// w1 with three commands; the first uses a paint new in the delta.
owner_fragment w1_fragment(std::int32_t generation) {
    owner_fragment f = test::fragment("w1", generation, {1, 2, 3});
    f.commands[0].paintId = "p";
    return f;
}

resource_delta paint_delta() {
    resource_delta d = test::delta();
    d.paints = {test::paint("p")};
    return d;
}

// Everything a caller can read back from a store, as one text.
std::string snapshot(const retained_resource_store& store, const std::vector<std::string>& keys) {
    std::string text = store.store_diagnostics() + "\nkeys " + std::to_string(store.index_key_count()) + " probes " +
                       std::to_string(store.index_probe_total()) + "\n";
    for (std::int32_t r = 0; r < store.paint_count(); ++r) text += paint_signature(store.stored_paint_at(r)) + "\n";
    for (std::int32_t r = 0; r < store.image_count(); ++r) text += image_signature(store.stored_image_at(r)) + "\n";
    for (std::int32_t r = 0; r < store.glyph_count(); ++r) text += glyph_signature(store.stored_glyph_at(r)) + "\n";
    for (std::int32_t r = 0; r < store.clip_count(); ++r) text += clip_signature(store.stored_clip_at(r)) + "\n";
    for (std::int32_t r = 0; r < store.transform_count(); ++r) {
        text += transform_signature(store.stored_transform_at(r)) + "\n";
    }
    for (std::int32_t o = 0; o < store.owner_count(); ++o) {
        text += "owner " + std::to_string(store.owner_generation(o)) + "\n";
    }
    for (std::int32_t r = 0; r < store.command_total() + 4; ++r) {
        text += "command " + std::to_string(store.command_owner_row(r)) + " " +
                std::to_string(store.command_paint_row(r)) + " " + std::to_string(store.command_image_row(r)) + " " +
                std::to_string(store.command_glyph_row(r)) + " " + std::to_string(store.command_clip_row(r)) + " " +
                std::to_string(store.command_transform_row(r)) + "\n";
    }
    for (const std::string& key : keys) {
        text += key + "=" + std::to_string(store.find_key(key)) + "\n";
    }
    return text;
}

TEST(Commit, BindIntoAnEmptyStore) {
    retained_resource_store store(test::surface);
    const store_operation_result result = store.bind_owner(w1_fragment(1), paint_delta(), 0);
    EXPECT_EQ(result, (store_operation_result{true, 1, 1, 0, 0, "ok"}));
    EXPECT_EQ(store.admission_total(), 1);
    EXPECT_EQ(store.owner_count(), 1);
    EXPECT_EQ(store.command_total(), 3);
    EXPECT_EQ(store.validation_total(), 1);
    EXPECT_EQ(store.paint_count(), 1);
    EXPECT_EQ(store.find_key("5:paint:1:p:0"), 0);
    EXPECT_EQ(store.find_owner("w1"), 0);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store.find_key("16:command-sequence:0::" + std::to_string(i + 1)), i);
        EXPECT_EQ(store.command_owner_row(i), 0);
        EXPECT_EQ(store.find_command(w1_fragment(1).commands[static_cast<std::size_t>(i)]), i);
    }
    EXPECT_EQ(store.payload_total(), 0);
    // 1 paint, the binding and three commands.
    EXPECT_EQ(store.index_key_count(), 5);
}

TEST(Commit, StaleRevision) {
    retained_resource_store store(test::surface);
    EXPECT_EQ(
        store.bind_owner(w1_fragment(1), paint_delta(), 1),
        (store_operation_result{false, 0, 0, 0, 0, "retained resource store stale revision: expected 1, current 0"}));
}

TEST(Commit, PreflightChangesNothingAndReportsWhatTheCommitWill) {
    retained_resource_store store(test::surface);
    resource_delta d = paint_delta();
    d.images = {test::image("img", 1), test::image("img", 1)};
    d.glyphs = {test::glyph(test::glyph_id(1))};
    const std::string before = snapshot(store, {"5:paint:1:p:0"});
    const store_operation_result preflight = store.preflight_bind_owner(w1_fragment(1), d, 0);
    EXPECT_EQ(preflight, (store_operation_result{true, 0, 3, 1, 1, "ok"}));
    EXPECT_EQ(snapshot(store, {"5:paint:1:p:0"}), before);
    EXPECT_EQ(store.bind_owner(w1_fragment(1), d, 0), (store_operation_result{true, 1, 3, 1, 1, "ok"}));
    EXPECT_EQ(store.payload_total(), 8 + 4);
    EXPECT_EQ(store.explicit_comparison_total(), 1);
    EXPECT_EQ(store.payload_comparison_total(), 1);

    // A refusal reports no counters, although validations were counted.
    resource_delta refused = test::delta();
    refused.paints = {test::paint("q"), test::paint("p", 3)};
    EXPECT_EQ(store.preflight_update_owner(w1_fragment(2), refused, 1),
              (store_operation_result{false, 1, 0, 0, 0, "retained paint identity collision for p"}));
}

TEST(Commit, BindThenUpdateRewritesInPlace) {
    retained_resource_store store(test::surface);
    ASSERT_TRUE(store.bind_owner(w1_fragment(1), paint_delta(), 0).ok);
    const std::int32_t keys = store.index_key_count();

    owner_fragment next = w1_fragment(4);
    next.commands[0].paintId.clear();
    next.commands[1].paintId = "p";
    next.commands[2].clipId = "c";
    resource_delta d = paint_delta();  // p again: a duplicate
    d.clips = {test::clip("c")};
    const store_operation_result result = store.update_owner(next, d, 1);
    EXPECT_EQ(result, (store_operation_result{true, 2, 1, 1, 0, "ok"}));
    EXPECT_EQ(store.owner_count(), 1);
    EXPECT_EQ(store.owner_generation(0), 4);
    EXPECT_EQ(store.command_total(), 3);
    EXPECT_EQ(store.paint_count(), 1);
    EXPECT_EQ(store.clip_count(), 1);
    EXPECT_EQ(store.index_key_count(), keys + 1);  // only the clip's key
    EXPECT_EQ(store.admission_total(), 2);
    EXPECT_EQ(store.command_paint_row(0), -1);
    EXPECT_EQ(store.command_paint_row(1), 0);
    EXPECT_EQ(store.command_clip_row(2), 0);
    EXPECT_EQ(store.owner_command_clip_row(0, 2), 0);
    EXPECT_EQ(store.command_owner_row(2), 0);
    // The new commands are found, the old ones no longer.
    EXPECT_EQ(store.find_command(next.commands[2]), 2);
    EXPECT_EQ(store.find_command(w1_fragment(1).commands[0]), -1);
    EXPECT_EQ(store.find_key("16:command-sequence:0::1"), 0);
    EXPECT_EQ(store.find_owner("w1"), 0);
}

// The index probe total after commits is what walking the chains of a plain
// key index with the same keys counts: the preflight's lookups plus the puts.
TEST(Commit, ProbeTotalsEqualWalksOfTheChains) {
    retained_resource_store store(test::surface);
    key_index walked(8192);
    std::int32_t revision = 0;
    const auto bind = [&](const std::string& owner, std::int32_t first_sequence, int paints, int repeated) {
        owner_fragment f = test::fragment(owner, 1, {first_sequence, first_sequence + 1});
        f.commands[0].paintId = owner + "p0";
        resource_delta d = test::delta();
        for (int i = 0; i < repeated; ++i) {
            d.paints.push_back(test::paint("w0p" + std::to_string(i)));
        }
        for (int i = 0; i < paints; ++i) {
            d.paints.push_back(test::paint(owner + "p" + std::to_string(i)));
        }
        // The preflight: the owner lookup, every paint, the command's paint.
        find_index_key(walked, format_index_key("binding", owner, 0));
        for (const render_paint& p : d.paints) {
            find_index_key(walked, format_index_key("paint", p.id, 0));
        }
        find_index_key(walked, format_index_key("paint", owner + "p0", 0));
        // The commit's puts walk each new key's chain to its end.
        const auto put = [&](const std::string& key, std::int32_t value) {
            find_index_key(walked, key);
            put_index_key(walked, key, value);
        };
        for (int i = 0; i < paints; ++i) {
            put(format_index_key("paint", owner + "p" + std::to_string(i), 0), store.paint_count() + i);
        }
        put(format_index_key("binding", owner, 0), store.owner_count());
        put(format_index_key("command-sequence", "", first_sequence), store.command_total());
        put(format_index_key("command-sequence", "", first_sequence + 1), store.command_total() + 1);
        ASSERT_TRUE(store.bind_owner(f, d, revision++).ok);
        EXPECT_EQ(store.index_probe_total(), walked.probe_count);
        EXPECT_EQ(store.index_key_count(), static_cast<std::int32_t>(walked.keys.size()));
    };
    bind("w0", 0, 20000, 0);
    bind("w1", 10, 20000, 5000);
    bind("w2", 20, 10, 20000);
    EXPECT_GT(store.index_probe_total(), 40000);
}

// A small admission of every kind, as a bind of w2 or an update of w1.
struct small_admission {
    owner_fragment fragment;
    resource_delta delta;
    bool bind;
};

std::vector<small_admission> small_admissions() {
    resource_delta d = test::delta();
    d.paints = {test::paint("p2")};
    d.images = {test::image("img", 2), test::image("fresh", 1)};  // img's latest key is overwritten
    d.glyphs = {test::glyph(test::glyph_id(2))};
    d.clips = {test::clip("c2")};
    d.transforms = {test::transform("t2")};
    owner_fragment bind = test::fragment("w2", 1, {20, 21});
    bind.commands[0].paintId = "p2";
    bind.commands[1].kind = "image";
    bind.commands[1].resourceId = "img";
    bind.commands[1].imageGeneration = 2;
    owner_fragment update = test::fragment("w1", 2, {1, 2});
    update.commands[0].clipId = "c2";
    update.commands[1].transformId = "t2";
    return {{bind, d, true}, {update, d, false}};
}

// The newest keys of hold_w1 first, then keys the admissions write.
const std::vector<std::string> watched_keys = {
    "16:command-sequence:0::2",    "7:binding:2:w1:0",         "7:binding:2:w2:0",          "12:image-latest:3:img:0",
    "16:image-generation:3:img:2", "16:command-sequence:0::1", "16:command-sequence:0::20", "5:paint:2:p2:0"};

// w1 with two commands, the second drawing img@1.
owner_fragment held_w1() {
    owner_fragment f = test::fragment("w1", 1, {1, 2});
    f.commands[1].kind = "image";
    f.commands[1].resourceId = "img";
    f.commands[1].imageGeneration = 1;
    return f;
}

void hold_w1(retained_resource_store& store) {
    resource_delta d = test::delta();
    d.images = {test::image("img", 1)};
    ASSERT_TRUE(store.bind_owner(held_w1(), d, 0).ok);
}

// What the store reads of w1's commands beyond their rows: whether the held
// ones are found, and what an update drawing img@0 is compared with.
std::string w1_reads(const retained_resource_store& store) {
    owner_fragment f = held_w1();
    std::string text = "w1 commands " + std::to_string(store.find_command(f.commands[0])) + " " +
                       std::to_string(store.find_command(f.commands[1])) + "\n";
    f.generation = 9;
    f.commands[1].imageGeneration = 0;
    return text + store.prepare_admission(f, test::delta(), store.current_revision(), false).message + "\n";
}

// Interrupted applies, one and then another in a row, into an empty store and
// into one that holds keys: each is taken back whole, down to the key written
// last before it, the chains and the probe total, and the commit afterwards
// lands as in a store that never failed.
TEST(Commit, AnInterruptedApplyChangesNothing) {
    const auto state = [](const retained_resource_store& s) { return snapshot(s, watched_keys) + w1_reads(s); };
    for (const bool held : {false, true}) {
        for (const small_admission& admission : small_admissions()) {
            if (!held && !admission.bind) {
                continue;  // an update needs w1
            }
            for (const bool bad_alloc : {false, true}) {
                const auto prepare = [&](failing_store& store) {
                    if (held) {
                        hold_w1(store);
                    }
                    store.calls = 0;
                    store.bad_alloc = bad_alloc;
                };
                const auto commit = [&](failing_store& store) {
                    const std::int32_t revision = held ? 1 : 0;
                    return admission.bind ? store.bind_owner(admission.fragment, admission.delta, revision)
                                          : store.update_owner(admission.fragment, admission.delta, revision);
                };
                const auto interrupted = [&](failing_store& store, int at) {
                    store.calls = 0;
                    store.fail_at = at;
                    if (bad_alloc) {
                        EXPECT_THROW(commit(store), std::bad_alloc);
                    } else {
                        EXPECT_THROW(commit(store), std::runtime_error);
                    }
                };
                // The writer calls of a whole commit.
                failing_store counting(test::surface);
                prepare(counting);
                ASSERT_TRUE(commit(counting).ok);
                const int writes = counting.calls;
                ASSERT_GT(writes, 8);
                const std::string committed = state(counting);

                for (int k = 1; k <= writes; ++k) {
                    SCOPED_TRACE(std::to_string(k) + (held ? " held" : " empty") +
                                 (admission.bind ? " bind" : " update") +
                                 (bad_alloc ? " bad_alloc" : " runtime_error"));
                    failing_store store(test::surface);
                    prepare(store);
                    const std::string before = state(store);
                    interrupted(store, k);
                    EXPECT_EQ(state(store), before);
                    interrupted(store, writes + 1 - k);
                    EXPECT_EQ(state(store), before);
                    store.fail_at = 0;
                    ASSERT_TRUE(commit(store).ok);
                    EXPECT_EQ(state(store), committed);
                }
            }
        }
    }
}

// An update that moves its commands to other resources rewrites every
// resolved-row column of their rows, and the image generation that the next
// update's regression check compares with.
TEST(Commit, AnUpdateRewritesEveryResolvedRow) {
    retained_resource_store store(test::surface);
    const auto draw = [](render_command& c, const std::string& kind, const std::string& id, std::int32_t generation,
                         const std::string& transform) {
        c.kind = kind;
        c.resourceId = id;
        c.imageGeneration = generation;
        c.transformId = transform;
    };
    resource_delta held = test::delta();
    held.images = {test::image("img", 1)};
    held.glyphs = {test::glyph(test::glyph_id(1))};
    held.transforms = {test::transform("t")};
    owner_fragment f = test::fragment("w1", 1, {1, 2});
    draw(f.commands[0], "image", "img", 1, "t");
    draw(f.commands[1], "glyphAlpha", test::glyph_id(1), 0, "");
    ASSERT_TRUE(store.bind_owner(f, held, 0).ok);
    ASSERT_EQ(store.command_transform_row(0), 0);
    ASSERT_EQ(store.command_transform_row(1), -1);

    resource_delta next = test::delta();
    next.images = {test::image("img", 2)};
    next.glyphs = {test::glyph(test::glyph_id(2))};
    next.transforms = {test::transform("t2")};
    f.generation = 2;
    draw(f.commands[0], "image", "img", 2, "t2");
    draw(f.commands[1], "glyphAlpha", test::glyph_id(2), 0, "t");
    ASSERT_TRUE(store.update_owner(f, next, 1).ok);
    EXPECT_EQ(store.command_image_row(0), 1);
    EXPECT_EQ(store.command_glyph_row(0), -1);
    EXPECT_EQ(store.command_transform_row(0), 1);
    EXPECT_EQ(store.command_image_row(1), -1);
    EXPECT_EQ(store.command_glyph_row(1), 1);
    EXPECT_EQ(store.command_transform_row(1), 0);
    EXPECT_EQ(store.owner_command_transform_row(0, 0), 1);
    EXPECT_EQ(store.owner_command_glyph_row(0, 1), 1);
    f.generation = 3;
    draw(f.commands[0], "image", "img", 1, "t2");
    EXPECT_EQ(store.preflight_update_owner(f, test::delta(), 2).message,
              "retained resource owner w1 image img generation regressed from 2 to 1");
}

TEST(Commit, ExhaustedRevision) {
    open_store store(test::surface);
    store.set_revision(test::int_max - 1);
    ASSERT_EQ(store.bind_owner(w1_fragment(1), paint_delta(), test::int_max - 1).revision, test::int_max);
    const std::string exhausted = "retained resource store revision exhausted";
    const store_operation_result refusal{false, test::int_max, 0, 0, 0, exhausted};
    EXPECT_EQ(store.update_owner(w1_fragment(2), paint_delta(), test::int_max), refusal);
    EXPECT_EQ(store.preflight_update_owner(w1_fragment(2), paint_delta(), test::int_max), refusal);
    EXPECT_EQ(store.bind_owner(test::fragment("w2", 1, {9}), test::delta(), test::int_max), refusal);
    EXPECT_EQ(store.preflight_bind_owner(test::fragment("w2", 1, {9}), test::delta(), 0), refusal);

    // A commit given an admission accepted earlier refuses as well, and writes nothing.
    open_store other(test::surface);
    owner_admission accepted = other.prepare_admission(test::fragment("w2", 1, {9}), paint_delta(), 0, true);
    ASSERT_TRUE(accepted.ok);
    other.set_revision(test::int_max);
    EXPECT_EQ(other.commit_admission(accepted, true), refusal);
    EXPECT_EQ(other.owner_count(), 0);
    EXPECT_EQ(other.admission_total(), 0);

    // Closing cannot move it further.
    EXPECT_TRUE(store.close_store());
    EXPECT_EQ(store.current_revision(), test::int_max);
    EXPECT_EQ(store.state_name(), "closed");
}

TEST(Commit, TotalsStopAtTheLargestValue) {
    open_store store(test::surface);
    resource_delta d = paint_delta();
    d.paints.push_back(test::paint("p2"));
    d.images = {test::image("img", 1), test::image("img", 1)};
    const owner_admission admission = store.prepare_admission(w1_fragment(1), d, 0, true);
    ASSERT_TRUE(admission.ok);
    // Totals this high would refuse the preflight; the commit is given the admission directly.
    store_running_totals& totals = store.running_totals();
    totals.validations = test::int_max - 1;
    totals.explicitComparisons = test::int_max;
    totals.payloadComparisons = test::int_max;
    totals.admissions = test::int_max;
    totals.payload = test::int_max - 2;
    totals.commands = test::int_max - 1;
    EXPECT_EQ(store.commit_admission(admission, true), (store_operation_result{true, 1, 3, 1, 1, "ok"}));
    EXPECT_EQ(store.validation_total(), test::int_max);
    EXPECT_EQ(store.explicit_comparison_total(), test::int_max);
    EXPECT_EQ(store.payload_comparison_total(), test::int_max);
    EXPECT_EQ(store.admission_total(), test::int_max);
    EXPECT_EQ(store.payload_total(), test::int_max);
    EXPECT_EQ(store.command_total(), test::int_max);
    EXPECT_EQ(store.current_revision(), 1);
}

}  // namespace
}  // namespace orvo
