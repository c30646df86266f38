// How long one pointer move of a capture's drag takes over a window of 2,000
// values: which values the rectangle takes and the copies they make run at
// every move on the main thread, so the goal is well under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/capture_window.h"
#include "kit/Capture/capture_pick.h"

namespace tavilune::kit {
namespace {

void BM_PickDrag2000(benchmark::State& state) {
  const std::vector<CapturePiece> values = captureWindowOf2000();
  double copies = 0;
  int move = 0;
  for (auto _ : state) {
    // Each move grows the rectangle a little, as a drag does, over both
    // columns of text and half the table.
    const double grow = move++ % 200;
    const ui::Rect rectangle{20, 90, 1140 + grow, 1400 + 4 * grow};
    const CapturePick::Taken taken = CapturePick::taken(values, rectangle, 0.5, false);
    const Captured captured = CapturePick::copies(taken.values);
    copies = static_cast<double>(captured.copies.size());
    benchmark::DoNotOptimize(captured);
  }
  state.counters["copies"] = copies;
}
BENCHMARK(BM_PickDrag2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
