// Speed of the engine's two busiest roads: a paste handed out, reported and
// stepped back on a long Flow, and a large text copy entering the Flow.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/ffi/tavilune_engine.h"

namespace tavilune::core {
namespace {

SettingsData bench_settings(std::uint64_t max_items, FullBehaviorKind full_behavior) {
  return SettingsData{.max_items = max_items,
                      .max_memory_bytes = std::uint64_t{1} << 34,
                      .full_behavior = full_behavior,
                      .remove_after_paste = false,
                      .separator = SeparatorKind::Newline,
                      .custom_separator = "",
                      .clear_on_quit = true,
                      .sequential_separator_on = true,
                      .sequential_separator_kind = SeparatorKind::Comma,
                      .sequential_custom_separator = ""};
}

std::vector<std::uint8_t> prose(std::size_t bytes) {
  static constexpr std::string_view kLine =
      "Invoice 2041 \xC3\xA9t\xC3\xA9 paid by Dana Reyes, 14 Harbour Road, Portsmouth\n";
  std::vector<std::uint8_t> out;
  out.reserve(bytes);
  while (out.size() + kLine.size() <= bytes) out.insert(out.end(), kLine.begin(), kLine.end());
  out.resize(bytes, 'x');
  return out;
}

std::vector<RepresentationData> text_copy(std::vector<std::uint8_t> bytes) {
  std::vector<RepresentationData> reps;
  reps.push_back({.type_identifier = "public.utf8-plain-text", .data = std::move(bytes)});
  return reps;
}

SourceData bench_source() {
  return SourceData{.app = "com.example.sheet", .name = "Sheet", .page = std::nullopt};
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

// The round trip on 500 copies.
void BM_PasteRoundTrip(benchmark::State& state) {
  auto engine = TaviluneEngine::create(bench_settings(1000, FullBehaviorKind::Refuse));
  engine->set_enabled(true);
  const auto line = prose(120);
  for (int i = 0; i < 500; ++i) {
    engine->observe_copy("copy-" + std::to_string(i), 1, text_copy(line), false, bench_source());
  }
  paste_and_step_back(state, *engine);
}
BENCHMARK(BM_PasteRoundTrip);

// The same round trip on 500 copies when the next one is a 1 MiB text: a
// paste that no text option asks to change costs about what a small one does.
void BM_PasteRoundTripLargeCopy(benchmark::State& state) {
  SettingsData settings = bench_settings(1000, FullBehaviorKind::Refuse);
  settings.sequential_separator_on = false;
  auto engine = TaviluneEngine::create(settings);
  engine->set_enabled(true);
  engine->observe_copy("large", 1, text_copy(prose(std::size_t{1} << 20)), false, bench_source());
  const auto line = prose(120);
  for (int i = 1; i < 500; ++i) {
    engine->observe_copy("copy-" + std::to_string(i), 1, text_copy(line), false, bench_source());
  }
  paste_and_step_back(state, *engine);
}
BENCHMARK(BM_PasteRoundTripLargeCopy);

// This thread's CPU time, so that other work on a busy machine does not count.
double thread_cpu_nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// A 1 MiB plain-text copy observed into a Flow that drops its oldest copies.
// x_memcpy compares one observation with one memcpy of the same bytes into a
// warm buffer, timed beside it in every iteration on this thread's CPU clock.
void BM_ObserveCopy(benchmark::State& state) {
  const auto bytes = prose(std::size_t{1} << 20);
  std::vector<std::uint8_t> target(bytes.size());
  auto engine = TaviluneEngine::create(bench_settings(16, FullBehaviorKind::DropOldest));
  engine->set_enabled(true);
  double observe_ns = 0;
  double memcpy_ns = 0;
  std::uint64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto reps = text_copy(bytes);
    std::string id = "copy-" + std::to_string(n++);
    const double copy_start = thread_cpu_nanoseconds();
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
    memcpy_ns += thread_cpu_nanoseconds() - copy_start;
    state.ResumeTiming();
    const double start = thread_cpu_nanoseconds();
    auto report = engine->observe_copy(std::move(id), 1, std::move(reps), false, bench_source());
    observe_ns += thread_cpu_nanoseconds() - start;
    benchmark::DoNotOptimize(report);
  }
  const double count = static_cast<double>(n);
  state.counters["memcpy_us"] = n == 0 ? 0 : memcpy_ns / count / 1000;
  state.counters["x_memcpy"] = n == 0 ? 0 : observe_ns / memcpy_ns;
}
BENCHMARK(BM_ObserveCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::core
