// Random operation sequences on one retained resource store, with records
// drawn from a small pool so that duplicates, identity collisions, overlapping
// command ranges and references to missing records happen often. After every
// step: nothing escaped as an exception; the revision never fell and rose by
// exactly one per successful bind or update and at the first close (not at
// all once exhausted); counts and totals never shrank except at the close; a
// preflight changed nothing and predicted the operation's result; every
// refusal was (false, current revision, 0, 0, 0, message) and changed no count
// or total; find_command and owner_of_command agree with the commands of the
// bound owners; the diagnostics line shows the store's fields.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/render_resources/signatures.h"
#include "orvo/render_resources/validation.h"
#include "orvo/resource_store/retained_resource_store.h"
#include "store_samples.h"

namespace {

using orvo::fuzz::check;
namespace sample = orvo::test;

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Everything a refusal must leave as it was.
struct store_figures {
    std::string state;
    std::int32_t revision, owners, commands, payload, validations, explicit_comparisons, payload_comparisons,
        admissions, keys, probes, paints, images, glyphs, clips, transforms, entries;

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
        return revision >= before.revision && owners >= before.owners && validations >= before.validations &&
               explicit_comparisons >= before.explicit_comparisons &&
               payload_comparisons >= before.payload_comparisons && admissions >= before.admissions &&
               keys >= before.keys && probes >= before.probes && paints >= before.paints && images >= before.images &&
               glyphs >= before.glyphs && clips >= before.clips && transforms >= before.transforms &&
               entries >= before.entries;
    }
};

class fuzz_store : public orvo::retained_resource_store {
public:
    using retained_resource_store::retained_resource_store;
    void set_revision(std::int32_t value) { revision = value; }
};

std::string draw_owner(FuzzedDataProvider& input) { return input.PickValueInArray<std::string>({"a", "b", "a.x"}); }

orvo::render_command draw_command(FuzzedDataProvider& input, const std::string& owner) {
    orvo::render_command command = sample::command(input.ConsumeBool() ? owner : owner + ".part",
                                                   input.ConsumeIntegralInRange<std::int32_t>(0, 6));
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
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
    const std::size_t commands = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    for (std::size_t i = 0; i < commands; ++i) {
        fragment.commands.push_back(draw_command(input, owner));
    }
    return fragment;
}

orvo::resource_delta draw_delta(FuzzedDataProvider& input) {
    orvo::resource_delta delta = sample::delta(input.ConsumeIntegralInRange<int>(0, 15) == 15 ? "other" : "main");
    const auto count = [&input] { return input.ConsumeIntegralInRange<std::size_t>(0, 2); };
    for (std::size_t i = count(); i > 0; --i) {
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
    const int offset = input.ConsumeIntegralInRange<int>(0, 7) == 7 ? input.ConsumeIntegralInRange<int>(-1, 1) : 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(current) + offset);
}

bool is_refusal(const orvo::store_operation_result& result, std::int32_t revision) {
    return !result.ok && result.revision == revision && result.validations == 0 && result.explicitComparisons == 0 &&
           result.payloadComparisons == 0 && !result.message.empty();
}

// The bound owners' fragments, as the successful binds and updates left them.
using bound_fragments = std::map<std::string, orvo::owner_fragment>;

// A fragment that can update a bound owner: its sequences, a newer (or the
// same) generation, and now and then a command with other references.
orvo::owner_fragment draw_update_of(FuzzedDataProvider& input, const bound_fragments& bound) {
    auto chosen = bound.begin();
    std::advance(chosen, input.ConsumeIntegralInRange<std::size_t>(0, bound.size() - 1));
    orvo::owner_fragment fragment = chosen->second;
    fragment.generation += input.ConsumeIntegralInRange<std::int32_t>(0, 1);
    if (!fragment.commands.empty() && input.ConsumeBool()) {
        orvo::render_command& changed =
            fragment.commands[input.ConsumeIntegralInRange<std::size_t>(0, fragment.commands.size() - 1)];
        const std::int32_t sequence = changed.sequence;
        changed = draw_command(input, fragment.ownerId);
        changed.sequence = sequence;
    }
    return fragment;
}

void check_commands_found(const fuzz_store& store, const bound_fragments& bound) {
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

void bind_or_update(FuzzedDataProvider& input, fuzz_store& store, bound_fragments& bound, bool bind,
                    const orvo::owner_fragment& fragment) {
    const orvo::resource_delta delta = draw_delta(input);
    const std::int32_t expected = draw_expected_revision(input, store.current_revision());
    const store_figures before(store);

    const orvo::store_operation_result preflight = bind ? store.preflight_bind_owner(fragment, delta, expected)
                                                        : store.preflight_update_owner(fragment, delta, expected);
    check(store_figures(store) == before, "a preflight changes nothing");
    check(preflight.revision == before.revision, "a preflight reports the current revision");
    check(preflight.ok ? preflight.message == "ok" : is_refusal(preflight, before.revision),
          "a refused preflight is (false, revision, 0, 0, 0, message)");

    const orvo::store_operation_result result =
        bind ? store.bind_owner(fragment, delta, expected) : store.update_owner(fragment, delta, expected);
    const store_figures after(store);
    if (!result.ok) {
        check(is_refusal(result, before.revision), "a refusal is (false, revision, 0, 0, 0, message)");
        check(after == before, "a refusal changes no count or total");
        check(result.message == preflight.message, "the preflight gave the refusal's message");
        return;
    }
    check(preflight.ok && result.validations == preflight.validations &&
              result.explicitComparisons == preflight.explicitComparisons &&
              result.payloadComparisons == preflight.payloadComparisons && result.message == "ok",
          "the preflight gave the commit's counters");
    check(before.revision < int32_max && result.revision == before.revision + 1 && after.revision == result.revision &&
              after.admissions == before.admissions + 1,
          "a commit raises the revision and the admission total by one");
    check(after.grown_from(before), "a commit only adds");
    bound[fragment.ownerId] = fragment;
}

void close(fuzz_store& store, bound_fragments& bound) {
    const store_figures before(store);
    check(store.close_store(), "close_store gives true");
    const store_figures after(store);
    if (before.state == "closed") {
        check(after == before, "a second close changes nothing");
        return;
    }
    const std::int32_t raised = before.revision == int32_max ? int32_max : before.revision + 1;
    check(after.state == "closed" && after.revision == raised, "the first close raises the revision once");
    check(after.owners == 0 && after.commands == 0 && after.payload == 0 && after.keys == 0 && after.entries == 0,
          "a close empties the tables");
    check(after.validations == before.validations && after.explicit_comparisons == before.explicit_comparisons &&
              after.payload_comparisons == before.payload_comparisons && after.admissions == before.admissions &&
              after.probes == before.probes,
          "a close keeps the four running totals and the probe total");
    for (const auto& [owner, fragment] : bound) {
        for (const orvo::render_command& command : fragment.commands) {
            check(store.find_command(command) == -1 && store.owner_of_command(command) == -1,
                  "nothing is found after a close");
        }
    }
    bound.clear();
}

// Lookups of any key, any command and any row the table holds change nothing.
void look_up(FuzzedDataProvider& input, fuzz_store& store) {
    const store_figures before(store);
    store.find_key(input.ConsumeRandomLengthString(24));
    store.find_owner(draw_owner(input));
    const orvo::render_command command = draw_command(input, draw_owner(input));
    const std::int32_t row = store.find_command(command);
    check(row == -1 || store.command_owner_row(row) == store.owner_of_command(command), "a found command's owner");
    store.command_owner_row(orvo::fuzz::draw_number(input, {0, store.command_total()}));
    if (store.paint_count() > 0) {
        const std::int32_t paint_row = input.ConsumeIntegralInRange<std::int32_t>(0, store.paint_count() - 1);
        check(orvo::validate_render_paint(store.stored_paint_at(paint_row)).empty(), "a stored paint is valid");
    }
    check(store_figures(store) == before, "lookups change nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        const std::string surface = input.ConsumeIntegralInRange<int>(0, 15) == 15
                                        ? input.PickValueInArray<std::string>({"", std::string(129, 's')})
                                        : "main";
        fuzz_store store(surface);
        if (input.ConsumeIntegralInRange<int>(0, 7) == 7) {
            store.set_revision(int32_max - input.ConsumeIntegralInRange<std::int32_t>(0, 2));
        }
        bound_fragments bound;
        while (input.remaining_bytes() > 0) {
            const store_figures before(store);
            switch (input.ConsumeIntegralInRange<int>(0, 7)) {
                case 0:
                case 1: bind_or_update(input, store, bound, true, draw_fragment(input)); break;
                case 2: bind_or_update(input, store, bound, false, draw_fragment(input)); break;
                case 3:
                case 4:
                    bind_or_update(input, store, bound, input.ConsumeIntegralInRange<int>(0, 3) == 0,
                                   bound.empty() ? draw_fragment(input) : draw_update_of(input, bound));
                    break;
                case 5: close(store, bound); break;
                default: look_up(input, store); break;
            }
            const store_figures after(store);
            check(after.revision >= before.revision, "the revision never falls");
            check(after.state == "closed" || after.grown_from(before), "nothing shrinks but at a close");
            check_commands_found(store, bound);
            check(store.store_diagnostics() == rebuilt_diagnostics(store), "the diagnostics line shows the fields");
        }
    } catch (...) {
        check(false, "no store operation throws for its input");
    }
    return 0;
}
