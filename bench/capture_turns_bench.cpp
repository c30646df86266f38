// The longest single main-queue turn of a capture through the real
// application on the simulated desktop: from the command to the picking line
// over a window of 2,000 elements whose application answers each message in
// 1 ms (within 100 ms), and from the release over a window that only draws
// its text to the result, its still and recognition taken off the main
// thread (within 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string_view>

#include "app/Scenario/scenario_runner.h"
#include "app/Scenario/tavilune_application.h"
#include "app/Scenario/testing/capture_steps.h"
#include "app/Services/testing/big_form.h"

namespace tavilune::app::scenario {
namespace capture_turns_bench {
namespace {

using namespace std::chrono_literals;

struct CaptureRun {
  platform::sim::Desktop desktop;
  std::ostringstream out, appErrors;
  std::optional<TaviluneApplication> application;
  std::optional<ScenarioRunner> runner;

  CaptureRun() {
    grantPermissions(desktop);
    application.emplace(desktop, appErrors);
    runner.emplace(desktop, *application, out);
  }
  ~CaptureRun() { runner->finish(); }
  CaptureRun(const CaptureRun&) = delete;
  CaptureRun& operator=(const CaptureRun&) = delete;

  bool steps(std::string_view text) {
    auto parsed = parseScenario(text);
    if (!std::holds_alternative<Scenario>(parsed)) return false;
    for (const Step& step : std::get<Scenario>(parsed).steps) {
      if (!runner->perform(step)) return false;
    }
    return true;
  }
  // The steps' longest main-queue turn in milliseconds; none when one failed.
  std::optional<double> longestTurn(std::string_view text) {
    platform::Executor& executor = desktop.executor();
    std::chrono::nanoseconds longest{0};
    executor.timeMainTurns([&](std::chrono::nanoseconds took) { longest = std::max(longest, took); });
    const bool passed = steps(text);
    executor.timeMainTurns(nullptr);
    if (!passed) return std::nullopt;
    return std::chrono::duration<double, std::milli>(longest).count();
  }
};

// Times the steps `timed` after `setUp` in a new run each iteration.
template <typename SetUp>
void longestTurns(benchmark::State& state, SetUp setUp, std::string_view timed) {
  double longestMs = 0;
  double virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CaptureRun run;
    if (!run.steps(captureFlowOn) || !setUp(run)) {
      state.SkipWithError("the capture could not be set up");
      break;
    }
    state.ResumeTiming();
    const auto startedAt = run.desktop.clock().uptime();
    const std::optional<double> longest = run.longestTurn(timed);
    virtualMs = std::chrono::duration<double, std::milli>(run.desktop.clock().uptime() - startedAt).count();
    if (!longest) {
      state.SkipWithError("the capture did not reach its line");
      break;
    }
    longestMs = std::max(longestMs, *longest);
    state.SetIterationTime(*longest / 1000);
  }
  state.counters["longest_turn_ms"] = longestMs;
  // How long the steps took on the simulated desktop's clock.
  state.counters["virtual_ms"] = virtualMs;
}

void BM_CaptureCommandToPicking(benchmark::State& state) {
  longestTurns(
      state,
      [](CaptureRun& run) {
        if (!run.desktop.textApps().launch(testing::bigForm("Browser", 200, 2000))) return false;
        run.desktop.runUntilIdle();
        for (const auto& shown : run.desktop.textApps().shownWindows()) {
          if (shown.app == "Browser") run.desktop.accessibility().setDelay(shown.pid, 1ms);
        }
        return run.steps("activate Browser\n");
      },
      captureToPicking);
}
BENCHMARK(BM_CaptureCommandToPicking)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_CapturePictureReleaseToResult(benchmark::State& state) {
  longestTurns(
      state,
      [](CaptureRun& run) {
        return run.steps(R"(
grant Screen Recording
launch Viewer with picture text "Scanned receipt 1284", "Paid 14 March"
activate Viewer
)") && run.steps(captureToPicking);
      },
      R"(
drag over text "Scanned receipt 1284" in Viewer
wait until bar shows "1 value captured" at most 30 s
)");
}
BENCHMARK(BM_CapturePictureReleaseToResult)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace capture_turns_bench
}  // namespace tavilune::app::scenario
