// Admissions of many records and many command references: one-step bind and
// update, a prepared update and its commit, candidate batches. Every iteration starts from a fresh store; building it
// and tearing it down are left out of the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "orvo/resource_store/retained_resource_store.h"

namespace orvo {
namespace {

// The stores of run_on_fresh_stores and the deltas built here all carry this one name, so the two
// sides agree on the surface. A delta that starts out empty has to be given it by hand, as
// run_updates does.
const std::string surface = "bench-surface";

// Gives 64 characters: 48 zeros, then the value as sixteen zero-padded lowercase hex digits. 255
// becomes 62 zeros followed by "ff". Different values give different digests, which keeps the
// glyph ids of one delta distinct.
std::string hex_digest(std::int64_t value) {
    // Sixteen digits and the terminating null that snprintf writes.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return std::string(48, '0') + digits;
}

// The id alone depends on `i`; the other fields, payload included, are the same in each image.
render_image bench_image(std::int64_t i) {
    return {"img" + std::to_string(i),
            "image",
            1,
            1,
            1,
            4,
            "bgra8-hex",
            "srgb",
            "straight",
            "ready",
            true,
            "content",
            "00112233",
            "bench"};
}

render_glyph_alpha bench_glyph(std::int64_t i) {
    return {"sha256:" + hex_digest(i), 1, 1, 1, 1, "a8-unorm-hex", "7f", "bench"};
}

// `count` new valid records, the five kinds in turn.
resource_delta mixed_delta(std::int64_t count) {
    // One index runs through all kinds, so the number in an id tells its kind by its remainder. A
    // count of 7 gives p0 and p5, img1 and img6, glyph 2, c3 and t4. referencing_fragment computes
    // ids from this layout, so the two must change together.
    resource_delta delta;
    delta.surface = surface;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
            case 0: delta.paints.push_back({"p" + n, 10, 20, 30, 255, 2, 1, 100}); break;
            case 1: delta.images.push_back(bench_image(i)); break;
            case 2: delta.glyphs.push_back(bench_glyph(i)); break;
            case 3: delta.clips.push_back({"c" + n, {0, 0, 10, 10}, 1}); break;
            default: delta.transforms.push_back({"t" + n, 1, 2, 100, 100, 0}); break;
        }
    }
    return delta;
}

// Commands get the sequences 0 to `commands` - 1 and the fragment's own owner, and no reference to
// a record. Callers that rename the owner must rename it in the commands as well.
owner_fragment fragment_of(std::int32_t generation, std::int32_t commands) {
    owner_fragment fragment;
    fragment.ownerId = "bench-owner";
    fragment.generation = generation;
    fragment.layoutBounds = {0, 0, 100, 100};
    fragment.inkBounds = {0, 0, 100, 100};
    fragment.dependencySignature = {{"k1", "k2", "k3", "k4", "k5"}, "deps"};
    fragment.source = "bench";
    for (std::int32_t i = 0; i < commands; ++i) {
        render_command command;
        command.sequence = i;
        command.owner = fragment.ownerId;
        command.kind = "rect";
        fragment.commands.push_back(command);
    }
    return fragment;
}

// 64 commands, each using one record of each kind of a mixed delta of `count`.
owner_fragment referencing_fragment(std::int32_t generation, std::int64_t count) {
    owner_fragment fragment = fragment_of(generation, 64);
    // Only full groups of five are referenced, so that each computed id exists in the delta. With
    // a count below 5 there is no such group, the loop does not run and the commands stay plain
    // rectangles.
    const std::int64_t groups = count / 5;
    for (std::int64_t i = 0; i < 64 && groups > 0; ++i) {
        // Spreads the 64 commands evenly over the groups. For a count of 1024 there are 204
        // groups; command 63 gets 63 * 204 / 64 = 200, so base 1000, and uses p1000, c1003, t1004
        // and glyph 1002. With fewer than 64 groups, several commands share one.
        const std::int64_t base = (i * groups / 64) * 5;
        render_command& command = fragment.commands[static_cast<std::size_t>(i)];
        command.paintId = "p" + std::to_string(base);
        command.clipId = "c" + std::to_string(base + 3);
        command.transformId = "t" + std::to_string(base + 4);
        // A command has a single resourceId, so images and glyphs take turns: even commands name
        // an image, odd ones a glyph.
        if (i % 2 == 0) {
            command.kind = "image";
            command.resourceId = "img" + std::to_string(base + 1);
            command.imageGeneration = 1;
        } else {
            command.kind = "glyphAlpha";
            command.resourceId = "sha256:" + hex_digest(base + 2);
        }
    }
    return fragment;
}

// Times `operation` on a fresh store prepared by `setup`.
template <typename Setup, typename Operation>
void run_on_fresh_stores(benchmark::State& state, Setup setup, Operation operation) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<retained_resource_store>(surface);
        // `setup` returns its inputs by value while the clock stands, so the operation may move
        // out of them without spoiling the next iteration.
        auto inputs = setup(*store);
        state.ResumeTiming();
        const store_operation_result result = operation(*store, inputs);
        state.PauseTiming();
        // A refused admission would be timed as a very quick one, so a refusal ends the benchmark
        // with the store's message instead of a figure.
        if (!result.ok) {
            state.SkipWithError(result.message.c_str());
        }
        store.reset();
        state.ResumeTiming();
    }
    // The argument is the number of records, commands or batch items of one iteration, so ten
    // iterations at 1024 report 10240 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct inputs {
    owner_fragment fragment;
    resource_delta delta;
};

void bind_owner_records(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    // Built once and copied for each iteration. The bind expects revision 0, that of a store on
    // which nothing was committed yet.
    const inputs prepared{referencing_fragment(1, count), mixed_delta(count)};
    run_on_fresh_stores(
        state, [&](retained_resource_store&) { return prepared; },
        [](retained_resource_store& store, inputs& in) {
            return store.bind_owner(std::move(in.fragment), std::move(in.delta), 0);
        });
}

// Times `update` of the benchmark owner, bound before with no records, by a
// delta of `count` new records.
template <typename Update>
void run_updates(benchmark::State& state, Update update) {
    const std::int64_t count = state.range(0);
    // Generation 2 follows the untimed bind at generation 1. Both fragments have the same owner
    // and the same 64 sequences.
    const inputs prepared{referencing_fragment(2, count), mixed_delta(count)};
    run_on_fresh_stores(
        state,
        [&](retained_resource_store& store) {
            resource_delta empty;
            empty.surface = surface;
            // This bind raises the revision from 0 to 1, which is what the timed update expects.
            // Its result need not be read here: if it were refused, the revision would stay 0 and
            // the update would be refused as stale and reported.
            store.bind_owner(fragment_of(1, 64), empty, 0);
            return prepared;
        },
        update);
}

void update_owner_records(benchmark::State& state) {
    run_updates(state, [](retained_resource_store& store, inputs& in) {
        return store.update_owner(std::move(in.fragment), std::move(in.delta), 1);
    });
}

void bind_owner_command_references(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    inputs prepared{fragment_of(1, static_cast<std::int32_t>(count)), {}};
    prepared.delta.surface = surface;
    for (std::int64_t i = 0; i < count; ++i) {
        prepared.delta.paints.push_back({"p" + std::to_string(i), 1, 2, 3, 255, 0, 0, 100});
        // Command `i` uses paint `i`, so the references grow with the count, whereas
        // referencing_fragment stays at 64 commands.
        prepared.fragment.commands[static_cast<std::size_t>(i)].paintId = "p" + std::to_string(i);
    }
    run_on_fresh_stores(
        state, [&](retained_resource_store&) { return prepared; },
        [](retained_resource_store& store, inputs& in) {
            return store.bind_owner(std::move(in.fragment), std::move(in.delta), 0);
        });
}

// One prepare_update_owner and its commit_prepared_update, carrying `count` records.
void prepare_commit_update(benchmark::State& state) {
    run_updates(state, [](retained_resource_store& store, inputs& in) {
        // The preparation must leave the inputs whole, because the commit compares them with what
        // was prepared. They are therefore moved only into the commit.
        const auto token = store.prepare_update_owner(in.fragment, in.delta, 1);
        return store.commit_prepared_update(token, std::move(in.fragment), std::move(in.delta));
    });
}

// A candidate batch of `count` owner updates, each with four new records and a
// command using one of them, prepared and committed.
void candidate_batch(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    struct batch_inputs {
        std::vector<owner_fragment> fragments;
        std::vector<resource_delta> deltas;
    };
    batch_inputs prepared;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::string n = std::to_string(k);
        owner_fragment fragment = fragment_of(2, 1);
        fragment.ownerId = "owner" + n;
        fragment.commands[0].owner = fragment.ownerId;
        // fragment_of numbers from 0, so without this each one-command fragment would have
        // sequence 0, and a batch refuses a sequence that occurs twice. Distinct owner names are
        // needed for the same reason.
        fragment.commands[0].sequence = k;
        fragment.commands[0].paintId = "p" + n;
        resource_delta delta;
        delta.surface = surface;
        delta.paints.push_back({"p" + n, 10, 20, 30, 255, 2, 1, 100});
        delta.images.push_back(bench_image(k));
        delta.clips.push_back({"c" + n, {0, 0, 10, 10}, 1});
        delta.transforms.push_back({"t" + n, 1, 2, 100, 100, 0});
        prepared.fragments.push_back(std::move(fragment));
        prepared.deltas.push_back(std::move(delta));
    }
    run_on_fresh_stores(
        state,
        [&](retained_resource_store& store) {
            resource_delta empty;
            empty.surface = surface;
            for (std::int32_t k = 0; k < count; ++k) {
                owner_fragment bound = prepared.fragments[static_cast<std::size_t>(k)];
                bound.generation = 1;
                // The owners are bound with an empty delta, so the paint is not in the store yet
                // and the reference has to go. The batch brings both paint and reference.
                bound.commands[0].paintId.clear();
                // Each bind raises the revision by one, so bind `k` expects `k`, and after all of
                // them the store stands at `count`, the revision given to the preparation below.
                store.bind_owner(std::move(bound), empty, k);
            }
            return prepared;
        },
        [&](retained_resource_store& store, batch_inputs& in) {
            const auto batch = store.prepare_candidate_batch(in.fragments, in.deltas, count);
            return store.commit_prepared_candidate_batch(batch, std::move(in.fragments), std::move(in.deltas));
        });
}

BENCHMARK(bind_owner_records)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(update_owner_records)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(bind_owner_command_references)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(prepare_commit_update)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);
// 4096 items is the largest batch that the store takes.
BENCHMARK(candidate_batch)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo

BENCHMARK_MAIN();
