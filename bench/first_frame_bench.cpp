// The first frame of a new process: each iteration starts the
// `tavilune_first_frame` helper beside this executable, which launches with
// every font, cache and kept drawing new, opens the pile (500 copies
// waiting, both of the bar's windows drawn at 2×) or the settings window's
// General pane (drawn at 2×), and reports that first frame and a later one.
// warmed 1 lets the launch's font warm-up and the shadows the Flow's coming
// on draws finish before the opening, as a person's pause does; 0 opens
// before anything was warmed.
// The iteration's time is the first frame; `later_ms` is a later frame of
// the same process and `times_later` the first over it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "bench/child_process.h"

namespace tavilune::bench {
namespace {

// The helper's two figures, none when it did not run or said nothing.
std::optional<std::pair<double, double>> firstAndLater(const std::string& frame, bool warmed) {
  const auto run = runChild(besideThisExecutable("tavilune_first_frame"), {frame, warmed ? "warmed" : "cold"});
  if (!run || run->status != 0) return std::nullopt;
  double first = 0, later = 0;
  if (std::sscanf(run->out.c_str(), "%lf %lf", &first, &later) != 2) return std::nullopt;
  return std::pair{first, later};
}

void firstFrame(benchmark::State& state, const std::string& frame) {
  const bool warmed = state.range(0) != 0;
  double first = 0, later = 0;
  for (auto _ : state) {
    const auto figures = firstAndLater(frame, warmed);
    if (!figures) {
      state.SkipWithError("the first-frame helper did not run");
      return;
    }
    state.SetIterationTime(figures->first / 1000);
    first += figures->first;
    later += figures->second;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["later_ms"] = benchmark::Counter(later / n);
  state.counters["times_later"] = benchmark::Counter(later > 0 ? first / later : 0);
}

void BM_FirstPileFrame(benchmark::State& state) { firstFrame(state, "pile"); }
BENCHMARK(BM_FirstPileFrame)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FirstSettingsWindow(benchmark::State& state) { firstFrame(state, "settings"); }
BENCHMARK(BM_FirstSettingsWindow)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::bench
