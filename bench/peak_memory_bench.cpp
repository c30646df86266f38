// The peak resident memory of whole runs of the application, each a process
// of its own (its high-water mark as the system counts it): the main job as
// `scripts/run` runs it, live, and every scenario of examples/ on virtual
// time, as `tavilune run --virtual` and the tests run them. The iteration's
// time is the run's; `peak_MiB` is the highest peak over the iterations (for
// the scenarios, over every file, `largest` naming the file, and `median_MiB`
// the middle one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace tavilune::bench {
namespace {

constexpr double kMiB = 1 << 20;

std::filesystem::path application() { return besideThisExecutable("app/tavilune"); }

void BM_PeakResidentMainJob(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    const auto run = runChild(application(), {});
    if (!run || run->status != 0) {
      state.SkipWithError("the main job failed");
      return;
    }
    peak = std::max(peak, run->peakResidentBytes);
  }
  state.counters["peak_MiB"] = peak / kMiB;
}
BENCHMARK(BM_PeakResidentMainJob)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);

void BM_PeakResidentScenario(benchmark::State& state) {
  std::vector<std::filesystem::path> scenarios;
  for (const auto& entry : std::filesystem::directory_iterator(TAVILUNE_EXAMPLES_DIR))
    if (entry.path().extension() == ".scenario") scenarios.push_back(entry.path());
  std::sort(scenarios.begin(), scenarios.end());
  double peak = 0;
  std::string largest;
  std::vector<double> peaks;
  for (auto _ : state) {
    for (const auto& scenario : scenarios) {
      const auto run = runChild(application(), {"run", "--virtual", scenario.string()});
      if (!run) {
        state.SkipWithError("the application did not start");
        return;
      }
      peaks.push_back(run->peakResidentBytes);
      if (run->peakResidentBytes > peak) {
        peak = run->peakResidentBytes;
        largest = scenario.filename().string();
      }
    }
  }
  state.counters["peak_MiB"] = peak / kMiB;
  if (!peaks.empty()) {
    const auto middle = peaks.begin() + static_cast<std::ptrdiff_t>(peaks.size() / 2);
    std::nth_element(peaks.begin(), middle, peaks.end());
    state.counters["median_MiB"] = *middle / kMiB;
  }
  state.counters["scenarios"] = static_cast<double>(scenarios.size());
  state.SetLabel("largest: " + largest);
}
BENCHMARK(BM_PeakResidentScenario)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tavilune::bench
