// Speed of the open pile on the screen through the panel controller, 500
// copies waiting: the presenter's pile laid out, the bar's windows and their
// press windows placed, and both windows drawn at 2×. A frame of a pull once
// warm (new_measurer 0), and the first frame after opening with a text
// measurer new to the pile (1: only the measurer is new, the process's font
// map and caches stay warm); draws 0 leaves the drawing out, to tell the
// placement's share from the drawing's.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_count.h"
#include "bench/worlds/open_pile_world.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {
namespace open_pile_bench {
namespace {

using Intent = PilePresenterModel::Intent;
using tavilune::bench::fiveHundredWaiting;
using tavilune::bench::PileWindows;

void BM_OpenPileFrame(benchmark::State& state) {
  static const ui::PangoTextMeasurer warm;
  PileWindows windows;
  const bool draws = state.range(1) != 0;
  if (state.range(0) == 0) {
    auto w = fiveHundredWaiting(warm);
    w->presenter->perform({Intent::Pull{.shown = 0}});
    w->settle();
    windows.draw(*w->panels);
    double travel = 0;
    const int64_t before = tavilune::bench::allocationsOnThisThread();
    for (auto _ : state) {
      travel = travel >= 160 ? 8 : travel + 8;
      w->presenter->perform({Intent::Pull{.shown = travel}});
      w->settle();
      if (draws) windows.draw(*w->panels);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(tavilune::bench::allocationsOnThisThread() - before),
                                                  benchmark::Counter::kAvgIterations);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto measurer = std::make_unique<ui::PangoTextMeasurer>();
    auto w = fiveHundredWaiting(*measurer);
    state.ResumeTiming();
    w->presenter->perform({Intent::TogglePile{}});
    w->settle();
    if (draws) windows.draw(*w->panels);
    state.PauseTiming();
    w.reset();
    measurer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPileFrame)->ArgNames({"new_measurer", "draws"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace open_pile_bench
}  // namespace tavilune::app
