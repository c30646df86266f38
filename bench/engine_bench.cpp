// Speed of the engine's two busiest roads: a paste handed out, reported and
// stepped back on a long Flow, and a large text copy entering the Flow.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/thread_time.h"
#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using testing::enabled_engine;
using testing::observe_text;
using testing::roomy_settings;

SettingsData bench_settings(std::uint64_t max_items, FullBehaviorKind full_behavior,
                            bool separator = true) {
  SettingsData settings = roomy_settings();
  settings.max_items = max_items;
  settings.full_behavior = full_behavior;
  settings.sequential_separator_on = separator;
  return settings;
}

std::string prose(std::size_t bytes) {
  static constexpr std::string_view kLine =
      "Invoice 2041 \xC3\xA9t\xC3\xA9 paid by Dana Reyes, 14 Harbour Road, Portsmouth\n";
  std::string out;
  out.reserve(bytes);
  while (out.size() + kLine.size() <= bytes) out += kLine;
  out.resize(bytes, 'x');
  return out;
}

// Short copies numbered from `first` up to `end`, each made in an ordinary
// application.
void add_lines(TaviluneEngine& engine, int first, int end) {
  const std::string line = prose(120);
  for (int i = first; i < end; ++i) observe_text(engine, "copy-" + std::to_string(i), line);
}

// Hand out the next paste, report it sent, and step back, so the Flow keeps
// its length with the same copy next.
void paste_and_step_back(benchmark::State& state, TaviluneEngine& engine) {
  for (auto _ : state) {
    PasteChoiceKind choice = engine.begin_paste_into(false);
    const auto& ticket = std::get<paste_choice_kind::Deliver>(choice).ticket;
    auto outcome = engine.finish_paste(ticket.tx, true);
    auto back = engine.step_back();
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(back);
  }
}

// The round trip on a Flow of `copies` copies; `separator` turns the
// sequential separator on (1) or off (0).
void BM_PasteRoundTrip(benchmark::State& state) {
  const auto copies = static_cast<int>(state.range(0));
  auto engine = enabled_engine(bench_settings(10000, FullBehaviorKind::Refuse, state.range(1) != 0));
  add_lines(*engine, 0, copies);
  paste_and_step_back(state, *engine);
}
BENCHMARK(BM_PasteRoundTrip)
    ->ArgNames({"copies", "separator"})
    ->ArgsProduct({{10, 100, 500, 5000}, {0, 1}});

// A short copy observed into a Flow of `copies` copies, timed by hand (wall
// as the iteration's time, CPU as a counter); it is removed again beside the
// timing, so every copy meets a Flow of the same length and no undo to drop.
void BM_ObserveCopyIntoFlow(benchmark::State& state) {
  using tavilune::bench::threadCpuNanoseconds;
  const auto copies = static_cast<int>(state.range(0));
  auto engine = enabled_engine(bench_settings(10000, FullBehaviorKind::Refuse));
  add_lines(*engine, 0, copies);
  const std::string line = prose(120);
  const Source source{.app = "com.example.sheet", .name = "Sheet", .page = std::nullopt};
  double cpu_ns = 0;
  std::uint64_t n = 0;
  for (auto _ : state) {
    auto reps = testing::text_reps(line);
    std::string id = "new-" + std::to_string(n++);
    const auto wall = std::chrono::steady_clock::now();
    const double start = threadCpuNanoseconds();
    auto report = engine->observe_copy(id, 1, std::move(reps), false, source);
    cpu_ns += threadCpuNanoseconds() - start;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    benchmark::DoNotOptimize(report);
    // Out again, and the removal's undo dropped by a paste and its step back,
    // all beside the timing: the Flow is as it was.
    engine->remove(id);
    benchmark::DoNotOptimize(engine->consume_next());
    benchmark::DoNotOptimize(engine->step_back());
  }
  state.counters["cpu_ns"] = n == 0 ? 0 : cpu_ns / static_cast<double>(n);
}
BENCHMARK(BM_ObserveCopyIntoFlow)->ArgName("copies")->Arg(10)->Arg(100)->Arg(500)->Arg(5000)->UseManualTime();

// The same round trip when the next copy is a 1 MiB text: with the separator
// off it costs what a small one does; with it on, one copy of its bytes more
// (the counter memcpy_ns is one memcpy of 1 MiB, measured in the same run).
void BM_PasteRoundTripLargeCopy(benchmark::State& state) {
  constexpr std::size_t kLarge = std::size_t{1} << 20;
  auto engine = enabled_engine(bench_settings(1000, FullBehaviorKind::Refuse, state.range(0) != 0));
  observe_text(*engine, "large", prose(kLarge));
  add_lines(*engine, 1, 500);
  paste_and_step_back(state, *engine);

  std::vector<std::uint8_t> from(kLarge, 'x');
  std::vector<std::uint8_t> to(kLarge);
  constexpr int kCopies = 200;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < kCopies; ++i) {
    from[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::memcpy(to.data(), from.data(), kLarge);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - started;
  state.counters["memcpy_ns"] = took.count() / kCopies;
}
BENCHMARK(BM_PasteRoundTripLargeCopy)->ArgName("separator")->Arg(0)->Arg(1);

// A 1 MiB plain-text copy observed into a Flow that drops its oldest copies.
// x_memcpy compares one observation with one memcpy of the same bytes into a
// warm buffer, timed beside it in every iteration on this thread's CPU clock.
void BM_ObserveCopy(benchmark::State& state) {
  using tavilune::bench::threadCpuNanoseconds;
  const auto bytes = prose(std::size_t{1} << 20);
  std::vector<std::uint8_t> target(bytes.size());
  auto engine = enabled_engine(bench_settings(16, FullBehaviorKind::DropOldest));
  const Source source{.app = "com.example.sheet", .name = "Sheet", .page = std::nullopt};
  double observe_ns = 0;
  double memcpy_ns = 0;
  std::uint64_t n = 0;
  // Timed by hand (wall as the iteration's time, CPU as a counter): the
  // setup beside each observation is no part of it.
  for (auto _ : state) {
    auto reps = testing::text_reps(bytes);
    std::string id = "copy-" + std::to_string(n++);
    const double copy_start = threadCpuNanoseconds();
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
    memcpy_ns += threadCpuNanoseconds() - copy_start;
    const auto wall = std::chrono::steady_clock::now();
    const double start = threadCpuNanoseconds();
    auto report = engine->observe_copy(std::move(id), 1, std::move(reps), false, source);
    observe_ns += threadCpuNanoseconds() - start;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    benchmark::DoNotOptimize(report);
  }
  const double count = static_cast<double>(n);
  state.counters["cpu_us"] = n == 0 ? 0 : observe_ns / count / 1000;
  state.counters["memcpy_us"] = n == 0 ? 0 : memcpy_ns / count / 1000;
  state.counters["x_memcpy"] = n == 0 ? 0 : observe_ns / memcpy_ns;
}
BENCHMARK(BM_ObserveCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::core
