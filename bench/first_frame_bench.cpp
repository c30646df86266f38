// The first frame of a new process: each iteration starts the
// `tavilune_first_frame` helper beside this executable, which launches with
// every font, cache and kept drawing new, opens the pile (500 copies
// waiting, both of the bar's windows drawn at 2×) or the settings window's
// General pane (drawn at 2×), and reports that first frame and a later one.
// warmed 1 lets the launch's font warm-up and the shadows the Flow's coming
// on draws finish, then a person's pause after the last copy pass, a
// second longer than the cards wait for, in which the cards the pile shows
// first are drawn, before the opening; 0 opens before anything was warmed.
// The iteration's time is the first frame; `later_ms` is a later frame of
// the same process and `times_later` the first over it; warmed, the pile's
// `longest_pause_turn_ms` is the longest main-thread turn (CPU) of the
// pause before the opening, over the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/child_process.h"

namespace tavilune::bench {
namespace {

struct Figures {
  double first = 0, later = 0;
  // The longest main-thread turn of the pause before the opening, when told.
  double longestPauseTurn = 0;
};

// The helper's figures, none when it did not run or said nothing.
std::optional<Figures> firstAndLater(const std::string& frame, bool warmed) {
  const auto run = runChild(besideThisExecutable("tavilune_first_frame"), {frame, warmed ? "warmed" : "cold"});
  if (!run || run->status != 0) return std::nullopt;
  Figures f;
  if (std::sscanf(run->out.c_str(), "%lf %lf %lf", &f.first, &f.later, &f.longestPauseTurn) < 2) return std::nullopt;
  return f;
}

void firstFrame(benchmark::State& state, const std::string& frame) {
  const bool warmed = state.range(0) != 0;
  double first = 0, later = 0, longestPauseTurn = 0;
  for (auto _ : state) {
    const auto figures = firstAndLater(frame, warmed);
    if (!figures) {
      state.SkipWithError("the first-frame helper did not run");
      return;
    }
    state.SetIterationTime(figures->first / 1000);
    first += figures->first;
    later += figures->later;
    longestPauseTurn = std::max(longestPauseTurn, figures->longestPauseTurn);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["later_ms"] = benchmark::Counter(later / n);
  state.counters["times_later"] = benchmark::Counter(later > 0 ? first / later : 0);
  if (longestPauseTurn > 0) state.counters["longest_pause_turn_ms"] = benchmark::Counter(longestPauseTurn);
}

void BM_FirstPileFrame(benchmark::State& state) { firstFrame(state, "pile"); }
BENCHMARK(BM_FirstPileFrame)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FirstSettingsWindow(benchmark::State& state) { firstFrame(state, "settings"); }
BENCHMARK(BM_FirstSettingsWindow)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::bench
