// The launch's turns of the main thread: each iteration starts the
// `tavilune_launch_turns` helper beside this executable, a live launch of
// its own with the Flow coming on at once and nothing copied, and takes the
// longest main-thread turn (CPU) of its first 15 s, while it makes its
// models, warms its fonts and readies the settings window and the pile's
// first frame. The iteration's time is that turn; `longest_ms` is the
// longest of all the launches, `launches_over_1ms` how many had a turn over
// 1 ms and `turns_over_1ms` how many such turns a launch had, on average;
// the `after_flow_on_` figures are the same from the Flow coming on, after
// the models were made and the Flow turned on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/child_process.h"

namespace tavilune::bench {
namespace {

// The longest turn and the turns over 1 ms of a span, over the launches.
struct Span {
  double longestMs = 0;
  int launchesOver = 0;
  double turnsOver = 0;
  void add(double longest, int over) {
    longestMs = std::max(longestMs, longest);
    launchesOver += over > 0 ? 1 : 0;
    turnsOver += over;
  }
  void report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "longest_ms"] = longestMs;
    state.counters[prefix + "launches_over_1ms"] = launchesOver;
    state.counters[prefix + "turns_over_1ms"] =
        turnsOver / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  }
};

void BM_LaunchLongestMainTurn(benchmark::State& state) {
  Span all, afterFlowOn;
  for (auto _ : state) {
    const auto run = runChild(besideThisExecutable("tavilune_launch_turns"), {"15"});
    double longest = 0, longestAfter = 0;
    int over = 0, overAfter = 0;
    if (!run || run->status != 0 ||
        std::sscanf(run->out.c_str(), "%lf %d %lf %d", &longest, &over, &longestAfter, &overAfter) != 4) {
      state.SkipWithError("the launch helper did not run");
      return;
    }
    state.SetIterationTime(longest / 1000);
    all.add(longest, over);
    afterFlowOn.add(longestAfter, overAfter);
  }
  all.report(state, "");
  afterFlowOn.report(state, "after_flow_on_");
}
BENCHMARK(BM_LaunchLongestMainTurn)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::bench
