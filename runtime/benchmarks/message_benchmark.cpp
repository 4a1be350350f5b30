// format_message against fmt's positional formatting: a store message with
// short arguments, and a host event line with seven placeholders.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "orvo/runtime/message.h"

namespace {

// Both sides get the same template and the same argument strings; fmt checks
// the template when compiling, as fmt code usually does.
constexpr const char* store_message_template = "retained resource owner {0} command range overlaps {1}";
std::vector<std::string> store_message_arguments() { return {"owner-7", "12"}; }

constexpr const char* event_line_template =
    "host-event {0}: time={1}; correlation={2}; category={3}; subject={4}; state={5}; detail={6}";
std::vector<std::string> event_line_arguments() {
    return {"42", "1700000000123", "98765", "window", "main-window", "resized", "correlated-window-runtime-event"};
}

void format_message_store_message(benchmark::State& state) {
    const std::vector<std::string> arguments = store_message_arguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvo::format_message(store_message_template, arguments));
    }
}
BENCHMARK(format_message_store_message);

void fmt_store_message(benchmark::State& state) {
    const std::vector<std::string> a = store_message_arguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmt::format(store_message_template, a[0], a[1]));
    }
}
BENCHMARK(fmt_store_message);

void format_message_event_line(benchmark::State& state) {
    const std::vector<std::string> arguments = event_line_arguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvo::format_message(event_line_template, arguments));
    }
}
BENCHMARK(format_message_event_line);

void fmt_event_line(benchmark::State& state) {
    const std::vector<std::string> a = event_line_arguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fmt::format(event_line_template, a[0], a[1], a[2], a[3], a[4], a[5], a[6]));
    }
}
BENCHMARK(fmt_event_line);

}  // namespace

BENCHMARK_MAIN();
