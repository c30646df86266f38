// The launch's turns of the main thread: each iteration starts the
// `tavilune_launch_turns` helper beside this executable, a live launch of
// its own with the Flow coming on at once and nothing copied, and takes the
// longest main-thread turn of its first 15 s, while it makes its models,
// warms its fonts and readies the settings window and the pile's first
// frame. The iteration's time is that turn's CPU time, which other work on a
// busy machine does not lengthen; `longest_ms` is the longest of all the
// launches, `launches_over_1ms` how many had a turn over 1 ms and
// `turns_over_1ms` how many such turns a launch had, on average; the `wall_`
// figures are the same in wall time, the `after_flow_on_` ones from the Flow
// coming on, after the models were made and the Flow turned on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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
  // CPU and wall, from the start and from the Flow coming on.
  std::array<Span, 4> spans;
  const std::array<std::string, 4> prefixes{"", "wall_", "after_flow_on_", "after_flow_on_wall_"};
  for (auto _ : state) {
    const auto run = runChild(besideThisExecutable("tavilune_launch_turns"), {"15"});
    std::array<double, 4> longest{};
    std::array<int, 4> over{};
    if (!run || run->status != 0 ||
        std::sscanf(run->out.c_str(), "%lf %d %lf %d %lf %d %lf %d", &longest[0], &over[0],
                    &longest[1], &over[1], &longest[2], &over[2], &longest[3], &over[3]) != 8) {
      state.SkipWithError("the launch helper did not run");
      return;
    }
    state.SetIterationTime(longest[0] / 1000);
    for (std::size_t i = 0; i < spans.size(); ++i) spans[i].add(longest[i], over[i]);
  }
  for (std::size_t i = 0; i < spans.size(); ++i) spans[i].report(state, prefixes[i]);
}
BENCHMARK(BM_LaunchLongestMainTurn)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::bench
