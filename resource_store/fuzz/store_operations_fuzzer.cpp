// Random operation sequences on one retained resource store, with records
// drawn from a small pool so that duplicates, identity collisions, overlapping
// command ranges and references to missing records happen often. Besides the
// one-step operations, tokens and candidate batches are prepared and kept, and
// committed later: twice, after another commit made them stale, with changed
// or reordered inputs, with the wrong kind, or on the store that did not
// prepare them. After every step: nothing escaped as an exception; the revision
// never fell and rose by exactly one per successful commit (one-step, token or
// batch) and at the first close (not at all once exhausted); counts and totals
// never shrank except at the close; a preflight or a preparation changed
// nothing and predicted the operation's result; every refusal was (false,
// current revision, 0, 0, 0, message) with the message of the first check that
// fails, and changed no count or total; a token or batch is consumed exactly
// when its commit succeeded; find_command and owner_of_command agree with the
// commands of the bound owners; the diagnostics line shows the store's fields.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/render_resources/validation.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace {

using orvo::fuzz::check;
namespace sample = orvo::test;

// The highest revision. A store that stands here refuses further admissions, and a close leaves
// the number as it is.
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Everything a refusal must leave as it was.
struct store_figures {
    // The comparison below is the defaulted one, so each field takes part in every "changes
    // nothing" check. A figure added to the store needs a field and an initializer here, and a
    // line in grown_from if it may only rise.
    std::string state;
    std::int32_t revision, owners, commands, payload, validations, explicit_comparisons, payload_comparisons,
        admissions, keys, probes, paints, images, glyphs, clips, transforms, entries;

    // Copies the numbers out through the store's accessors, so a snapshot keeps its values while
    // the store moves on.
    explicit store_figures(const orvo::retained_resource_store& store)
        : state(store.state_name()),
          revision(store.current_revision()),
          owners(store.owner_count()),
          commands(store.command_total()),
          payload(store.payload_total()),
          validations(store.validation_total()),
          explicit_comparisons(store.explicit_comparison_total()),
          payload_comparisons(store.payload_comparison_total()),
          admissions(store.admission_total()),
          keys(store.index_key_count()),
          probes(store.index_probe_total()),
          paints(store.paint_count()),
          images(store.image_count()),
          glyphs(store.glyph_count()),
          clips(store.clip_count()),
          transforms(store.transform_count()),
          entries(store.entry_count()) {}

    friend bool operator==(const store_figures&, const store_figures&) = default;

    // Tables only grow and totals only rise while the store is open.
    bool grown_from(const store_figures& before) const {
        // State, command total and payload total are not compared here. After a close the tables
        // are empty, so callers use this only for steps that leave the store open.
        return revision >= before.revision && owners >= before.owners && validations >= before.validations &&
               explicit_comparisons >= before.explicit_comparisons &&
               payload_comparisons >= before.payload_comparisons && admissions >= before.admissions &&
               keys >= before.keys && probes >= before.probes && paints >= before.paints && images >= before.images &&
               glyphs >= before.glyphs && clips >= before.clips && transforms >= before.transforms &&
               entries >= before.entries;
    }
};

// Opens two members of the base class to the fuzzer: the revision, so that a run can begin near
// its limit without billions of commits, and the identity token, so that belongs_to can be tried
// with the right store and the wrong one.
class fuzz_store : public orvo::retained_resource_store {
public:
    using retained_resource_store::retained_resource_store;
    void set_revision(std::int32_t value) { revision = value; }
    std::shared_ptr<orvo::store_identity_token> identity() const { return identity_token; }
};

// Three names are few enough for binds of an owner that is already bound to come up often. "a.x"
// starts with "a.", as does the name "a.part" that draw_command derives from "a".
std::string draw_owner(FuzzedDataProvider& input) { return input.PickValueInArray<std::string>({"a", "b", "a.x"}); }

// The command belongs to the owner itself or to a part named under it. Seven sequences shared by
// three owners make ranges meet often.
orvo::render_command draw_command(FuzzedDataProvider& input, const std::string& owner) {
    orvo::render_command command = sample::command(input.ConsumeBool() ? owner : owner + ".part",
                                                   input.ConsumeIntegralInRange<std::int32_t>(0, 6));
    // A command gets at most one kind of reference, so a refusal over a reference has one possible
    // source per command. Case 5 leaves it without any.
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        // draw_delta has no paint called "missing", so this reference can never be satisfied,
        // whatever was admitted before.
        case 0: command.paintId = input.PickValueInArray<std::string>({"p1", "p2", "missing"}); break;
        case 1:
            command.kind = "image";
            command.resourceId = "i1";
            command.imageGeneration = input.ConsumeIntegralInRange<std::int32_t>(0, 2);
            break;
        case 2:
            command.kind = "glyph";
            command.resourceId = sample::glyph_id(input.ConsumeIntegralInRange<std::int32_t>(1, 2));
            break;
        case 3: command.clipId = input.PickValueInArray<std::string>({"c1", "c2"}); break;
        case 4: command.transformId = input.PickValueInArray<std::string>({"t1", "identity"}); break;
        default: break;
    }
    return command;
}

orvo::owner_fragment draw_fragment(FuzzedDataProvider& input) {
    const std::string owner = draw_owner(input);
    orvo::owner_fragment fragment = sample::fragment(owner, input.ConsumeIntegralInRange<std::int32_t>(0, 3), {});
    // Sequences are drawn independently, so two commands of one fragment may get the same one.
    // Zero commands is a valid draw too.
    const std::size_t commands = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    for (std::size_t i = 0; i < commands; ++i) {
        fragment.commands.push_back(draw_command(input, owner));
    }
    return fragment;
}

orvo::resource_delta draw_delta(FuzzedDataProvider& input) {
    // One value in sixteen gives a delta for a surface other than the store's usual "main".
    orvo::resource_delta delta = sample::delta(input.ConsumeIntegralInRange<int>(0, 15) == 15 ? "other" : "main");
    const auto count = [&input] { return input.ConsumeIntegralInRange<std::size_t>(0, 2); };
    // The count is drawn in the loop's initializer, once per kind. A loop that counted up and
    // called count() in its condition would draw anew at each turn and use up input.
    for (std::size_t i = count(); i > 0; --i) {
        // "p1" comes in two forms. Drawing the same one twice gives a duplicate, drawing both
        // gives two different records under one id, within this delta or against a stored paint.
        // The pools below follow the same plan.
        delta.paints.push_back(input.PickValueInArray<orvo::render_paint>(
            {sample::paint("p1"), sample::paint("p1", 50), sample::paint("p2"), sample::paint("", 50)}));
    }
    for (std::size_t i = count(); i > 0; --i) {
        delta.images.push_back(input.PickValueInArray<orvo::render_image>(
            {sample::image("i1", 1), sample::image("i1", 2), sample::image("i1", 1, "ffffffffffffffff"),
             sample::placeholder_image("i2", 1)}));
    }
    for (std::size_t i = count(); i > 0; --i) {
        delta.glyphs.push_back(input.PickValueInArray<orvo::render_glyph_alpha>(
            {sample::glyph(sample::glyph_id(1)), sample::glyph(sample::glyph_id(1), "01020304"),
             sample::glyph(sample::glyph_id(2))}));
    }
    for (std::size_t i = count(); i > 0; --i) {
        delta.clips.push_back(
            input.PickValueInArray<orvo::render_clip>({sample::clip("c1"), sample::clip("c1", 3), sample::clip("c2")}));
    }
    for (std::size_t i = count(); i > 0; --i) {
        delta.transforms.push_back(input.PickValueInArray<orvo::render_transform>(
            {sample::transform("t1"), sample::transform("t1", 90), sample::transform("identity")}));
    }
    return delta;
}

std::int32_t draw_expected_revision(FuzzedDataProvider& input, std::int32_t current) {
    // Seven values in eight keep the current revision. The rest draw an offset from -1 to 1, which
    // may again be 0, so about one call in twelve is really stale or ahead.
    const int offset = input.ConsumeIntegralInRange<int>(0, 7) == 7 ? input.ConsumeIntegralInRange<int>(-1, 1) : 0;
    // Added in 64 bits because the current revision can be at the int32 limit, where adding 1
    // would overflow a signed int. The conversion back then wraps to the lowest int32, which is
    // just another wrong revision.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(current) + offset);
}

// `revision` is the one read before the call, so a refusal that moved the revision and reported
// the new one would not pass.
bool is_refusal(const orvo::store_operation_result& result, std::int32_t revision) {
    return !result.ok && result.revision == revision && result.validations == 0 && result.explicitComparisons == 0 &&
           result.payloadComparisons == 0 && !result.message.empty();
}

// The bound owners' fragments, as the successful binds and updates left them.
using bound_fragments = std::map<std::string, orvo::owner_fragment>;

// Now and then one command of the fragment redrawn under its sequence, so that
// its references change.
void redraw_a_command(FuzzedDataProvider& input, orvo::owner_fragment& fragment) {
    // An empty fragment is left alone: it has no command to pick, and size() - 1 would wrap
    // around.
    if (!fragment.commands.empty() && input.ConsumeBool()) {
        orvo::render_command& changed =
            fragment.commands[input.ConsumeIntegralInRange<std::size_t>(0, fragment.commands.size() - 1)];
        // Saved first because the assignment below overwrites the whole command through the
        // reference. Putting it back keeps the fragment's set of sequences as it was when bound.
        const std::int32_t sequence = changed.sequence;
        changed = draw_command(input, fragment.ownerId);
        changed.sequence = sequence;
    }
}

// A fragment that can update a bound owner: its sequences, a newer (or the
// same) generation, and now and then a command with other references.
orvo::owner_fragment draw_update_of(FuzzedDataProvider& input, const bound_fragments& bound) {
    // Needs at least one bound owner, since size() - 1 wraps on an empty map. Both callers draw a
    // fresh fragment instead when nothing is bound.
    auto chosen = bound.begin();
    std::advance(chosen, input.ConsumeIntegralInRange<std::size_t>(0, bound.size() - 1));
    orvo::owner_fragment fragment = chosen->second;
    // Adding 0 keeps the bound generation, so the fuzzer also offers updates that are no newer
    // than what the store has.
    fragment.generation += input.ConsumeIntegralInRange<std::int32_t>(0, 1);
    redraw_a_command(input, fragment);
    return fragment;
}

void check_commands_found(const fuzz_store& store, const bound_fragments& bound) {
    // `bound` is the fuzzer's own model of the store, changed only after successful commits and
    // cleared by a close, so after a close there is nothing to look for here.
    for (const auto& [owner, fragment] : bound) {
        check(store.find_owner(owner) >= 0, "a bound owner is found");
        for (const orvo::render_command& command : fragment.commands) {
            const std::int32_t row = store.find_command(command);
            check(row >= 0, "a bound command is found");
            const std::int32_t found_owner = store.owner_of_command(command);
            check(found_owner == store.command_owner_row(row), "owner_of_command is the owner row of find_command");
            // The owner found holds a command that signs the same (another
            // owner's command may share sequence and signature).
            bool agrees = false;
            // Goes through all bound owners to find the one whose row was returned, because the
            // map is keyed by name and the store answers with a row. Signatures are compared
            // rather than owners, since the lookup may rightly land on another owner's equal
            // command.
            for (const auto& [other, other_fragment] : bound) {
                if (store.find_owner(other) != found_owner) {
                    continue;
                }
                for (const orvo::render_command& candidate : other_fragment.commands) {
                    agrees = agrees || orvo::command_signature(candidate) == orvo::command_signature(command);
                }
            }
            check(agrees, "owner_of_command names an owner bound with that command");
        }
    }
}

// Built from the accessors alone and compared as a whole string, so the order, separators and
// fixed last part must match the store's line exactly. Key, probe and per-kind record counts do
// not appear in it.
std::string rebuilt_diagnostics(const fuzz_store& store) {
    const auto n = [](std::int32_t value) { return std::to_string(value); };
    return "retained-resource-store-v1: surface=" + store.surface_name() + "; state=" + store.state_name() +
           "; revision=" + n(store.current_revision()) + "; entries=" + n(store.entry_count()) +
           "; owners=" + n(store.owner_count()) + "; commands=" + n(store.command_total()) +
           "; payload=" + n(store.payload_total()) + "; validations=" + n(store.validation_total()) +
           "; explicit-comparisons=" + n(store.explicit_comparison_total()) +
           "; payload-comparisons=" + n(store.payload_comparison_total()) +
           "; admissions=" + n(store.admission_total()) + "; rejections=operation-results-only";
}

// True when the revision rose.
bool bind_or_update(FuzzedDataProvider& input, fuzz_store& store, bound_fragments& bound, bool bind,
                    const orvo::owner_fragment& fragment) {
    const orvo::resource_delta delta = draw_delta(input);
    const std::int32_t expected = draw_expected_revision(input, store.current_revision());
    // Taken after the draws and before the preflight. The same snapshot then serves twice: the
    // preflight must leave it equal, and the operation is measured from it.
    const store_figures before(store);

    const orvo::store_operation_result preflight = bind ? store.preflight_bind_owner(fragment, delta, expected)
                                                        : store.preflight_update_owner(fragment, delta, expected);
    check(store_figures(store) == before, "a preflight changes nothing");
    check(preflight.revision == before.revision, "a preflight reports the current revision");
    check(preflight.ok ? preflight.message == "ok" : is_refusal(preflight, before.revision),
          "a refused preflight is (false, revision, 0, 0, 0, message)");

    // Gets exactly the arguments of the preflight, with nothing done to the store in between. That
    // is what allows the result to be compared with the prediction, message for message and
    // counter for counter.
    const orvo::store_operation_result result =
        bind ? store.bind_owner(fragment, delta, expected) : store.update_owner(fragment, delta, expected);
    const store_figures after(store);
    if (!result.ok) {
        check(is_refusal(result, before.revision), "a refusal is (false, revision, 0, 0, 0, message)");
        check(after == before, "a refusal changes no count or total");
        check(result.message == preflight.message, "the preflight gave the refusal's message");
        return false;
    }
    check(preflight.ok && result.validations == preflight.validations &&
              result.explicitComparisons == preflight.explicitComparisons &&
              result.payloadComparisons == preflight.payloadComparisons && result.message == "ok",
          "the preflight gave the commit's counters");
    // The limit is tested first, so the addition behind it cannot overflow. A commit that
    // succeeded at the limit fails the check.
    check(before.revision < int32_max && result.revision == before.revision + 1 && after.revision == result.revision &&
              after.admissions == before.admissions + 1,
          "a commit raises the revision and the admission total by one");
    check(after.grown_from(before), "a commit only adds");
    // Only a success reaches this line, so the model never holds a refused fragment. An update
    // replaces the owner's earlier fragment as a whole.
    bound[fragment.ownerId] = fragment;
    return true;
}

// True when the revision rose.
bool close(fuzz_store& store, bound_fragments& bound) {
    const store_figures before(store);
    // Holds for a repeated close as well; the snapshots, not the return value, tell the two apart.
    check(store.close_store(), "close_store gives true");
    const store_figures after(store);
    if (before.state == "closed") {
        check(after == before, "a second close changes nothing");
        return false;
    }
    // A close at revision 5 gives 6, but at the limit the number stays, although the state still
    // changes to closed.
    const std::int32_t raised = before.revision == int32_max ? int32_max : before.revision + 1;
    check(after.state == "closed" && after.revision == raised, "the first close raises the revision once");
    check(after.owners == 0 && after.commands == 0 && after.payload == 0 && after.keys == 0 && after.entries == 0,
          "a close empties the tables");
    check(after.validations == before.validations && after.explicit_comparisons == before.explicit_comparisons &&
              after.payload_comparisons == before.payload_comparisons && after.admissions == before.admissions &&
              after.probes == before.probes,
          "a close keeps the four running totals and the probe total");
    // Has to come before the model is cleared, because the commands to look for are taken from it.
    for (const auto& [owner, fragment] : bound) {
        for (const orvo::render_command& command : fragment.commands) {
            check(store.find_command(command) == -1 && store.owner_of_command(command) == -1,
                  "nothing is found after a close");
        }
    }
    bound.clear();
    // Not simply true: a first close at the limit leaves the revision alone, and the main loop
    // compares this answer with the actual rise.
    return after.revision != before.revision;
}

// Lookups of any key, any command and any row the table holds change nothing.
void look_up(FuzzedDataProvider& input, fuzz_store& store) {
    const store_figures before(store);
    // The results of these two lookups are dropped. What counts is that they do not throw and that
    // the figures stay equal, the probe total included.
    store.find_key(input.ConsumeRandomLengthString(24));
    store.find_owner(draw_owner(input));
    const orvo::render_command command = draw_command(input, draw_owner(input));
    const std::int32_t row = store.find_command(command);
    // Either nothing is found, or both ways to the owner must agree: through the row, and directly
    // from the command.
    check(row == -1 || store.command_owner_row(row) == store.owner_of_command(command), "a found command's owner");
    store.command_owner_row(orvo::fuzz::draw_number(input, {0, store.command_total()}));
    // With no paints the range would be 0 to -1, and the data provider requires the lower bound
    // not to exceed the upper one.
    if (store.paint_count() > 0) {
        const std::int32_t paint_row = input.ConsumeIntegralInRange<std::int32_t>(0, store.paint_count() - 1);
        check(orvo::validate_render_paint(store.stored_paint_at(paint_row)).empty(), "a stored paint is valid");
    }
    check(store_figures(store) == before, "lookups change nothing");
}

// A prepared token kept for a later commit, with the inputs it was prepared
// with and whether it must be consumed by now.
struct kept_token {
    // The inputs are stored beside the token because a commit takes them again and must find them
    // unchanged.
    std::shared_ptr<orvo::prepared_admission> token;
    orvo::owner_fragment fragment;
    orvo::resource_delta delta;
    bool foreign = false;  // prepared by the other store
    // The fuzzer's own record, set by commit_token after a success and compared with the token's
    // is_consumed() after each step.
    bool consumed = false;
};

// Fragments and deltas belong together by index. prepare_batch sometimes adds one delta too many,
// so the lengths can differ in a refused batch.
struct kept_batch {
    std::shared_ptr<orvo::prepared_candidate_batch> batch;
    std::vector<orvo::owner_fragment> fragments;
    std::vector<orvo::resource_delta> deltas;
    bool foreign = false;
    bool consumed = false;
};

// Everything one run keeps besides the store: the bound owners, a second store
// whose tokens the first must refuse, and the tokens and batches not yet
// dropped (a few of each, so that old ones turn stale).
struct session {
    // Held by reference, so the store must outlive the session; the entry point declares it first.
    fuzz_store& store;
    // Nothing is ever committed here, so it keeps its starting revision and has no owners. Its
    // tokens may well match the first store's revision, which leaves the store's identity to tell
    // them apart.
    fuzz_store other{"main"};
    bound_fragments bound{};
    std::vector<kept_token> tokens{};
    std::vector<kept_batch> batches{};
};

// Applies to tokens and batches separately.
constexpr std::size_t kept_limit = 6;

template <typename kept>
void keep(FuzzedDataProvider& input, std::vector<kept>& pool, kept item) {
    // Any item may be dropped, not just the oldest, so some survive many commits. Erasing keeps
    // the order and the new item goes last, which pick_newest relies on.
    if (pool.size() == kept_limit) {
        const std::size_t dropped = input.ConsumeIntegralInRange<std::size_t>(0, kept_limit - 1);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    pool.push_back(std::move(item));
}

// Mostly the newest one, so that a commit often follows its preparation.
template <typename kept>
kept& pick_newest(FuzzedDataProvider& input, std::vector<kept>& pool) {
    // Draws a distance from the end: 0 is the newest, and in a pool of four a distance of 1 gives
    // index 2. The pool must not be empty, which both commit functions test first. The reference
    // holds only until the pool is next changed by keep.
    return pool[pool.size() - 1 - input.ConsumeIntegralInRange<std::size_t>(0, pool.size() - 1)];
}

// `what` is "admission" or "candidate batch". For an admission prepared at 3 with the store at 5,
// the text ends in "is stale: expected 3, current 5".
std::string stale_text(const std::string& what, std::int32_t prepared, std::int32_t current) {
    return "retained resource prepared " + what + " is stale: expected " + std::to_string(prepared) + ", current " +
           std::to_string(current);
}

// The refusal that every preparation gives before it looks at its inputs, or "".
std::string unprepared_text(const fuzz_store& store, std::int32_t expected) {
    // The order of the three tests is part of what is checked. A closed store that stands at the
    // limit reports that it is not open, and an exhausted one says so even if the expected
    // revision is wrong too.
    if (store.state_name() != "open") {
        return "retained resource store is not open";
    }
    if (store.current_revision() == int32_max) {
        return "retained resource store revision exhausted";
    }
    if (expected != store.current_revision()) {
        return "retained resource store stale revision: expected " + std::to_string(expected) + ", current " +
               std::to_string(store.current_revision());
    }
    return {};
}

// Prepares a bind or an update on the store (now and then on the other store)
// and keeps the token. The token tells what the preflight tells.
void prepare_token(FuzzedDataProvider& input, session& run) {
    // One value in six goes to the other store. Such a token is kept like the rest and later
    // offered to the first store, which must refuse it.
    const bool foreign = input.ConsumeIntegralInRange<int>(0, 5) == 5;
    fuzz_store& store = foreign ? run.other : run.store;
    // The other store has no bound owners, and neither does the first before a bind succeeds, so
    // in both cases a bind is prepared.
    const bool bind = run.bound.empty() || foreign || input.ConsumeBool();
    // A bind always gets a fresh fragment. An update gets one for one value in four, which may
    // name an owner that is not bound. Because `bind` covers the empty model, draw_update_of never
    // sees an empty map.
    orvo::owner_fragment fragment =
        bind || input.ConsumeIntegralInRange<int>(0, 3) == 3 ? draw_fragment(input) : draw_update_of(input, run.bound);
    orvo::resource_delta delta = draw_delta(input);
    const std::int32_t expected = draw_expected_revision(input, store.current_revision());
    const store_figures before(store);
    // Asked before the preparation, against the same store state, so that it can serve as the
    // expected outcome of the token.
    const orvo::store_operation_result preflight = bind ? store.preflight_bind_owner(fragment, delta, expected)
                                                        : store.preflight_update_owner(fragment, delta, expected);
    std::shared_ptr<orvo::prepared_admission> token = bind ? store.prepare_bind_owner(fragment, delta, expected)
                                                           : store.prepare_update_owner(fragment, delta, expected);
    check(store_figures(store) == before, "a preparation changes nothing");
    check(token != nullptr, "a preparation gives a token");
    // Holds for refused preparations as well: the token records the revision that the caller
    // named, even when it was stale.
    check(!token->is_consumed() && token->prepared_kind() == bind && token->prepared_revision() == expected,
          "a fresh token is unconsumed, of its kind and at the caller's revision");
    check(token->belongs_to(store.identity()) && !token->belongs_to((foreign ? run.store : run.other).identity()),
          "a token belongs to the store that prepared it alone");
    // A refused preparation still gives a token with its message, and a later commit of that token
    // must answer with the same message.
    check(token->prepared_ok() == preflight.ok && token->prepared_message() == preflight.message,
          "a token carries the preflight's outcome");
    // Counters are compared for accepted tokens only; for a refused one they are not looked at.
    check(!preflight.ok || (token->prepared_validations() == preflight.validations &&
                            token->prepared_explicit_comparisons() == preflight.explicitComparisons &&
                            token->prepared_payload_comparisons() == preflight.payloadComparisons),
          "an accepted token carries the preflight's counters");
    // Must stay above the next statement, which moves the fragment, the delta and the token away.
    check(token->matches_inputs(fragment, delta), "a token matches its own inputs");
    keep(input, run.tokens, kept_token{std::move(token), std::move(fragment), std::move(delta), foreign, false});
}

// Inputs as the caller hands them back: the same, the same but for the delta's
// surface (which takes no part), or changed. True when they still match.
bool hand_back(FuzzedDataProvider& input, orvo::owner_fragment& fragment, orvo::resource_delta& delta) {
    // The values 0 to 4 hand the inputs back untouched. So does exhausted input, for which the
    // provider returns the lower bound.
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
        case 5: delta.surface += "-elsewhere"; return true;
        case 6: fragment.generation += 1; return false;
        case 7: delta.paints.push_back(sample::paint("p2")); return false;
        default: return true;
    }
}

// The refusal message of a token's commit from the first check that fails, or
// "" when it must succeed.
std::string expected_commit_refusal(const fuzz_store& store, const kept_token& kept, bool bind, bool same_inputs) {
    const orvo::prepared_admission& token = *kept.token;
    // The tests follow the order in which the commit must make them, since several can fail at
    // once. A foreign token that is also stale is refused for its store, and a consumed one, stale
    // by its own commit, for being consumed.
    if (kept.foreign) {
        return "retained resource prepared admission belongs to another store";
    }
    if (kept.consumed) {
        return "retained resource prepared admission was already consumed";
    }
    // Comes before the token's own outcome, so a refused bind token committed as an update reports
    // the wrong kind, not the reason for its refusal.
    if (token.prepared_kind() != bind) {
        return "retained resource prepared admission kind does not match commit";
    }
    if (!token.prepared_ok()) {
        return token.prepared_message();
    }
    // This covers closed stores too. A close below the limit raises the revision and makes
    // accepted tokens stale, and a preparation at the limit was refused from the start.
    if (token.prepared_revision() != store.current_revision()) {
        return stale_text("admission", token.prepared_revision(), store.current_revision());
    }
    // Comes last, so changed inputs are reported only for a token that could otherwise be
    // committed.
    if (!same_inputs) {
        return "retained resource prepared admission inputs were changed";
    }
    return {};
}

// A commit of a token or a batch: the refusal of the first failing check when
// `refusal` names one, else the prepared counters, one revision and one
// admission more, and nothing less. True when it succeeded.
template <typename prepared>
bool check_prepared_commit(const orvo::store_operation_result& result, const store_figures& before,
                           const store_figures& after, const std::string& refusal, const prepared& token) {
    // An empty `refusal` means that the commit has to succeed, so an unexpected refusal fails the
    // checks below just as an unexpected success fails these.
    if (!refusal.empty()) {
        check(is_refusal(result, before.revision),
              "a prepared commit's refusal is (false, revision, 0, 0, 0, message)");
        check(result.message == refusal, "a prepared commit refuses at its first failing check");
        check(after == before, "a prepared commit's refusal changes no count or total");
        return false;
    }
    check(result.ok && result.message == "ok" && result.validations == token.prepared_validations() &&
              result.explicitComparisons == token.prepared_explicit_comparisons() &&
              result.payloadComparisons == token.prepared_payload_comparisons(),
          "a prepared commit gives the prepared counters (a batch: their sums)");
    check(result.revision == before.revision + 1 && after.revision == result.revision &&
              after.admissions == before.admissions + 1,
          "a prepared commit raises the revision and the admission total by one");
    // Admissions and revision rise by one for a whole batch too, however many items it has.
    check(after.grown_from(before), "a prepared commit only adds");
    return true;
}

// Commits one kept token, of its kind or not, with its inputs or changed ones.
// True when the revision rose.
bool commit_token(FuzzedDataProvider& input, session& run) {
    if (run.tokens.empty()) {
        return false;
    }
    kept_token& kept = pick_newest(input, run.tokens);
    // Copies, because hand_back may change them while the kept originals are needed for further
    // attempts with the same token.
    orvo::owner_fragment fragment = kept.fragment;
    orvo::resource_delta delta = kept.delta;
    const bool same_inputs = hand_back(input, fragment, delta);
    // One value in eight asks for the opposite kind.
    const bool bind =
        input.ConsumeIntegralInRange<int>(0, 7) == 7 ? !kept.token->prepared_kind() : kept.token->prepared_kind();
    // Worked out before the commit, since it reads the current revision and the consumed flag, and
    // a successful commit changes both.
    const std::string refusal = expected_commit_refusal(run.store, kept, bind, same_inputs);
    const store_figures before(run.store);
    // The general commit takes the kind as an argument, the other two have it in their names. All
    // three are held to the same expected result.
    const orvo::store_operation_result result =
        input.ConsumeBool() ? run.store.commit_prepared_admission(kept.token, fragment, delta, bind)
        : bind              ? run.store.commit_prepared_bind(kept.token, fragment, delta)
                            : run.store.commit_prepared_update(kept.token, fragment, delta);
    if (!check_prepared_commit(result, before, store_figures(run.store), refusal, *kept.token)) {
        return false;
    }
    // Set after a success only. A token refused for changed inputs or the wrong kind stays usable,
    // and a later step may still commit it if the revision has not moved.
    kept.consumed = true;
    run.bound[fragment.ownerId] = fragment;
    return true;
}

// Items of a batch: mostly updates of distinct bound owners to a newer
// generation, now and then any fragment, or the owner or the commands of an
// earlier item again.
std::vector<orvo::owner_fragment> draw_batch_fragments(FuzzedDataProvider& input, const bound_fragments& bound) {
    std::vector<orvo::owner_fragment> fragments;
    // One value in sixteen gives an empty batch, which must be refused; otherwise there are one to
    // three items.
    const std::size_t items =
        input.ConsumeIntegralInRange<std::size_t>(0, 15) == 15 ? 0 : input.ConsumeIntegralInRange<std::size_t>(1, 3);
    // Starts at a random bound owner and steps on from there, wrapping at the end. Owners stay
    // distinct until the walk wraps: with two bound owners, a third update names the first one
    // again.
    auto next_bound = bound.begin();
    if (!bound.empty()) {
        std::advance(next_bound, input.ConsumeIntegralInRange<std::size_t>(0, bound.size() - 1));
    }
    for (std::size_t i = 0; i < items; ++i) {
        const int choice = input.ConsumeIntegralInRange<int>(0, 7);
        // On the first item there is nothing to repeat, so a 7 falls through to the branches
        // below.
        if (choice == 7 && !fragments.empty()) {
            // The element pushed is from the same vector. push_back has to cope with that even
            // when it reallocates, so no separate copy is needed.
            fragments.push_back(fragments[input.ConsumeIntegralInRange<std::size_t>(0, fragments.size() - 1)]);
            if (input.ConsumeBool()) {
                fragments.back().generation += 1;
            }
        } else if (choice == 6 || bound.empty()) {
            fragments.push_back(draw_fragment(input));
        } else {
            // Reached only with a bound owner, as the branch before took the empty map. The
            // generation always rises here, unlike in draw_update_of.
            orvo::owner_fragment fragment = next_bound->second;
            fragment.generation += 1;
            redraw_a_command(input, fragment);
            fragments.push_back(std::move(fragment));
            if (++next_bound == bound.end()) {
                next_bound = bound.begin();
            }
        }
    }
    return fragments;
}

// The refusal of a batch's preparation before any item is preflighted, or "":
// the store's state and revision, the number of items, then the first owner
// or command sequence that an earlier item (or the same fragment) already has.
std::string expected_batch_refusal(const fuzz_store& store, const std::vector<orvo::owner_fragment>& fragments,
                                   std::size_t deltas, std::int32_t expected) {
    // The general refusals come first, so an empty batch on a closed store reports the store and
    // not the item count.
    const std::string unprepared = unprepared_text(store, expected);
    if (!unprepared.empty()) {
        return unprepared;
    }
    // Batches here have three fragments at most, so the upper limit of 4096 in the message is not
    // reached.
    if (fragments.empty() || fragments.size() != deltas) {
        return "retained resource candidate batch requires 1..4096 parallel fragment/delta items";
    }
    std::set<std::string> owners;
    std::set<std::int32_t> sequences;
    // Owner and sequences are tested item by item, not all owners first. For the items a with
    // sequence 1, b with sequence 1 and a again, the message names sequence 1 and not owner a.
    for (const orvo::owner_fragment& fragment : fragments) {
        if (!owners.insert(fragment.ownerId).second) {
            return "retained resource candidate batch duplicates owner " + fragment.ownerId;
        }
        for (const orvo::render_command& command : fragment.commands) {
            if (!sequences.insert(command.sequence).second) {
                return "retained resource candidate batch duplicates command sequence " +
                       std::to_string(command.sequence);
            }
        }
    }
    return {};
}

void prepare_batch(FuzzedDataProvider& input, session& run) {
    const bool foreign = input.ConsumeIntegralInRange<int>(0, 7) == 7;
    fuzz_store& store = foreign ? run.other : run.store;
    std::vector<orvo::owner_fragment> fragments = draw_batch_fragments(input, run.bound);
    std::vector<orvo::resource_delta> deltas;
    // One value in sixteen adds a delta without a fragment, which must be refused for unequal
    // lengths. It also turns an empty fragment list into one with a single delta.
    const std::size_t delta_count =
        input.ConsumeIntegralInRange<int>(0, 15) == 15 ? fragments.size() + 1 : fragments.size();
    for (std::size_t i = 0; i < delta_count; ++i) {
        deltas.push_back(draw_delta(input));
    }
    const std::int32_t expected = draw_expected_revision(input, store.current_revision());
    const std::string refusal = expected_batch_refusal(store, fragments, deltas.size(), expected);
    const store_figures before(store);
    std::shared_ptr<orvo::prepared_candidate_batch> batch = store.prepare_candidate_batch(fragments, deltas, expected);
    check(store_figures(store) == before, "a batch's preparation changes nothing");
    check(batch != nullptr, "a batch's preparation gives a token");
    check(!batch->is_consumed() && batch->prepared_revision() == expected && batch->belongs_to(store.identity()),
          "a fresh batch is unconsumed, at the caller's revision and of its store");
    // Three outcomes are told apart: refused before any item was looked at, accepted, or refused
    // at one item. The first check that fails must decide which of them occurs.
    if (!refusal.empty()) {
        check(!batch->prepared_ok() && batch->prepared_message() == refusal && batch->candidate_count() == 0,
              "a batch refused before its preflights has the first failing check's message and no candidate");
    } else if (batch->prepared_ok()) {
        check(batch->prepared_message() == "ok" &&
                  batch->candidate_count() == static_cast<std::int32_t>(fragments.size()),
              "an accepted batch has a candidate per item");
        check(batch->matches_inputs(fragments, deltas), "a batch matches its own inputs");
        // A lone item has no earlier candidates beside it, so the plain update preflight on the
        // same unchanged store must give the same counters.
        if (fragments.size() == 1) {
            const orvo::store_operation_result alone = store.preflight_update_owner(fragments[0], deltas[0], expected);
            check(alone.ok && alone.validations == batch->prepared_validations() &&
                      alone.explicitComparisons == batch->prepared_explicit_comparisons() &&
                      alone.payloadComparisons == batch->prepared_payload_comparisons(),
                  "a batch of one item is that item's update preflight");
        }
    } else {
        // The refused item and those after it are no candidates, so the count stays below the
        // number of items. For more than one item the index in the message is not checked.
        check(batch->prepared_message().starts_with("retained resource candidate batch item ") &&
                  batch->candidate_count() < static_cast<std::int32_t>(fragments.size()),
              "a batch refused by a preflight names the item and keeps the candidates before it");
        if (fragments.size() == 1) {
            const orvo::store_operation_result alone = store.preflight_update_owner(fragments[0], deltas[0], expected);
            check(
                !alone.ok && batch->prepared_message() == "retained resource candidate batch item 0: " + alone.message,
                "a batch of one refused item gives that item's update refusal");
        }
    }
    // The lists are moved, so every check that reads them has to stand above this line.
    keep(input, run.batches, kept_batch{std::move(batch), std::move(fragments), std::move(deltas), foreign, false});
}

// The batch's lists as the caller hands them back: the same, with a delta's
// surface changed, reordered, one item fewer or one item changed. True when
// they still match.
bool hand_back_batch(FuzzedDataProvider& input, std::vector<orvo::owner_fragment>& fragments,
                     std::vector<orvo::resource_delta>& deltas) {
    // back() and pop_back() need an element. With either list empty, both go back unchanged.
    if (fragments.empty() || deltas.empty()) {
        return true;
    }
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
        case 4: deltas.back().surface += "-elsewhere"; return true;
        case 5:
            // A single item cannot be reordered, so the lists still match.
            if (fragments.size() < 2 || deltas.size() < 2) {
                return true;
            }
            // Both lists are swapped alike, so each fragment keeps its delta and only the order
            // differs. An accepted batch has distinct owners, so this is always a real change.
            std::swap(fragments.front(), fragments.back());
            std::swap(deltas.front(), deltas.back());
            return false;
        case 6:
            // A batch of one item is handed back with no items at all.
            fragments.pop_back();
            deltas.pop_back();
            return false;
        case 7: fragments.back().generation += 1; return false;
        default: return true;
    }
}

bool commit_batch(FuzzedDataProvider& input, session& run) {
    if (run.batches.empty()) {
        return false;
    }
    kept_batch& kept = pick_newest(input, run.batches);
    std::vector<orvo::owner_fragment> fragments = kept.fragments;
    std::vector<orvo::resource_delta> deltas = kept.deltas;
    const bool same_inputs = hand_back_batch(input, fragments, deltas);
    const orvo::prepared_candidate_batch& batch = *kept.batch;
    std::string refusal;
    // The same order as for tokens, without a test of kind, since batches have one commit
    // function. The first match decides, so a refused batch that is also stale gives its own
    // message.
    if (kept.foreign) {
        refusal = "retained resource prepared candidate batch belongs to another store";
    } else if (kept.consumed) {
        refusal = "retained resource prepared candidate batch was already consumed";
    } else if (!batch.prepared_ok()) {
        refusal = batch.prepared_message();
    } else if (batch.prepared_revision() != run.store.current_revision()) {
        refusal = stale_text("candidate batch", batch.prepared_revision(), run.store.current_revision());
    } else if (!same_inputs) {
        refusal = "retained resource prepared candidate batch inputs were changed or reordered";
    }
    const store_figures before(run.store);
    // Handed the copies, so that the kept lists can be offered again and the second commit be
    // refused as consumed.
    const orvo::store_operation_result result =
        run.store.commit_prepared_candidate_batch(kept.batch, fragments, deltas);
    if (!check_prepared_commit(result, before, store_figures(run.store), refusal, batch)) {
        return false;
    }
    kept.consumed = true;
    // One commit stands for all items, so the fragment of each owner is replaced in the model
    // before the next lookup check.
    for (const orvo::owner_fragment& fragment : fragments) {
        run.bound[fragment.ownerId] = fragment;
    }
    return true;
}

// A token or batch is consumed exactly when one of its commits succeeded.
void check_consumed(const session& run) {
    // Runs after each step for all that is kept, so a token consumed by an unrelated operation
    // would show at once.
    for (const kept_token& kept : run.tokens) {
        check(kept.token->is_consumed() == kept.consumed, "a token is consumed exactly by its successful commit");
    }
    for (const kept_batch& kept : run.batches) {
        check(kept.batch->is_consumed() == kept.consumed, "a batch is consumed exactly by its successful commit");
    }
}

}  // namespace

// libFuzzer calls this once per input. The bytes decide the surface, the starting revision and
// then a series of steps, each followed by the same set of checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        // One value in sixteen replaces the usual surface with an unusual one. The store is built
        // inside the try block, so an exception from its constructor counts as a failure as well.
        const std::string surface = input.ConsumeIntegralInRange<int>(0, 15) == 15
                                        ? input.PickValueInArray<std::string>({"", std::string(129, 's')})
                                        : "main";
        fuzz_store store(surface);
        if (input.ConsumeIntegralInRange<int>(0, 7) == 7) {
            // Starts zero to two commits below the limit, so that exhaustion is reached within a
            // few steps. It is done before any token is prepared, as it moves the revision without
            // a commit.
            store.set_revision(int32_max - input.ConsumeIntegralInRange<std::int32_t>(0, 2));
        }
        session run{store};
        // Each turn draws its step from the input and so uses at least one byte, which makes the
        // loop end.
        while (input.remaining_bytes() > 0) {
            const store_figures before(store);
            bool raised = false;
            switch (input.ConsumeIntegralInRange<int>(0, 15)) {
                case 0:
                case 1: raised = bind_or_update(input, store, run.bound, true, draw_fragment(input)); break;
                case 2: raised = bind_or_update(input, store, run.bound, false, draw_fragment(input)); break;
                case 3:
                case 4:
                    // One value in four binds, often an owner that is already bound; the others
                    // update it. With no bound owner a fresh fragment stands in.
                    raised =
                        bind_or_update(input, store, run.bound, input.ConsumeIntegralInRange<int>(0, 3) == 0,
                                       run.bound.empty() ? draw_fragment(input) : draw_update_of(input, run.bound));
                    break;
                case 5: raised = close(store, run.bound); break;
                case 6:
                case 7: prepare_token(input, run); break;
                case 8:
                case 9: raised = commit_token(input, run); break;
                case 10:
                case 11: prepare_batch(input, run); break;
                case 12:
                case 13: raised = commit_batch(input, run); break;
                default: look_up(input, store); break;
            }
            const store_figures after(store);
            // At the limit no step reports a rise, so the addition does not overflow.
            check(after.revision == before.revision + (raised ? 1 : 0),
                  "the revision rises by one at a successful commit or the first close, else stays");
            // In a closed store the counts may have dropped in this very step; close checks the
            // exact figures itself.
            check(after.state == "closed" || after.grown_from(before), "nothing shrinks but at a close");
            check_consumed(run);
            // Uses the model after the step, so a refused step must also have left the earlier
            // commands findable.
            check_commands_found(store, run.bound);
            check(store.store_diagnostics() == rebuilt_diagnostics(store), "the diagnostics line shows the fields");
        }
    } catch (...) {
        check(false, "no store operation throws for its input");
    }
    return 0;
}
