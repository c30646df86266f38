// Reading a window of 6,000 elements for capture: with the simulation
// answering at once the time is the reader's own work, meant to stay within
// 30 ms.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "app/Services/CaptureReader/live_capture_reader.h"
#include "app/Services/testing/big_form.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using Pieces = std::optional<std::vector<kit::CapturePiece>>;

// Carries the reader's answer out through `out`, which must outlive the task. The outer optional
// stays empty until the task finishes; the inner one is the reader's own answer. The window is
// taken by value, so the coroutine keeps its own copy across suspensions.
platform::Task<> collectPieces(kit::CaptureReading& reader, kit::FormWindow window, std::optional<Pieces>* out) {
  platform::Task<Pieces> reading = reader.pieces(std::move(window));
  *out = co_await std::move(reading);
}

void BM_CaptureWalk6000(benchmark::State& state) {
  platform::sim::Desktop desktop;
  kit::KeyBudget budget{desktop.clock(), [&desktop] { return desktop.executor().isMainThread(); }};
  LiveCaptureReader reader{{.accessibility = desktop.accessibility(),
                            .workspace = desktop.workspace(),
                            .system = desktop.system(),
                            .clock = desktop.clock(),
                            .executor = desktop.executor(),
                            .keyBudget = budget}};
  desktop.system().setAccessibility(true);
  desktop.textApps().launch(testing::bigForm("Browser", 400, 6000));
  desktop.runUntilIdle();
  const std::optional<kit::FormWindow> window = reader.frontWindow();
  std::size_t found = 0;
  for (auto _ : state) {
    std::optional<Pieces> out;
    // The task writes to this iteration's local `out`, so it has to finish in the runUntilIdle
    // below, before `out` goes out of scope.
    platform::spawn(desktop.executor(), collectPieces(reader, *window, &out));
    desktop.runUntilIdle();
    // An unfinished task and an empty answer both count as 0, so a `pieces` counter of 0 means
    // that the last iteration read nothing.
    found = out && *out ? (*out)->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["pieces"] = static_cast<double>(found);
  state.counters["elements"] = reader.lastRead().elements;
}
BENCHMARK(BM_CaptureWalk6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::app
