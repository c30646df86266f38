// Speed of the pile's input: the press regions worked out at every layout
// change, the press windows placed again over unchanged regions, and the
// pile's pointer answering a move.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "kit/Interface/pile_pointer.h"
#include "kit/Interface/press_regions.h"
#include "kit/Interface/press_windows.h"
#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace {

// Thirty touchable cards 7 points apart, every third one reaching over the
// next, above a bar: merging, stretching and bridging all have work.
PileLayout thirtyCards() {
  PileLayout made;
  made.capsule = PileLayout::capsuleFor(PileScene{}, PileMetrics::standard());
  for (int i = 0; i < 30; ++i) {
    const double y = -45.0 * (i + 1);
    const std::string id = "entry-" + std::to_string(i) + "-0f6c2a9e";
    PileSlot slot{.id = id,
                  .role = {PileSlot::Role::Rim{}},
                  .frame = {7.0 + (i % 2) * 30, y, 406, i % 3 ? 38.0 : 50.0},
                  .hit = PileHit{PileHit::Place{id}}};
    made.slots.push_back(std::move(slot));
  }
  return made;
}

void BM_PressRegionsOpen(benchmark::State& state) {
  const auto layout = thirtyCards();
  const ui::Rect zone{200, 40, 660, 44};
  for (auto _ : state) {
    benchmark::DoNotOptimize(PressRegions::onScreen(PressRegions::open(layout), zone));
  }
}
BENCHMARK(BM_PressRegionsOpen)->Unit(benchmark::kMicrosecond);

void BM_PressWindowsInstall(benchmark::State& state) {
  platform::sim::Desktop desktop;
  auto& server = desktop.windowServer();
  auto pool = PressWindows::make(server, desktop.keyEvents());
  auto bar = server.makePanel({.ignoresMouseEvents = true});
  bar->orderFront();
  std::vector<PressRegion> regions;
  for (int i = 0; i < 20; ++i) {
    regions.push_back({"entry-" + std::to_string(i) + "-0f6c2a9e",
                       "place" + std::to_string(i),
                       {200, 100.0 + 45 * i, 406, 45}});
  }
  pool->install(regions, bar);
  server.resetCounts();
  for (auto _ : state) pool->install(regions, bar);
  // Placing unchanged regions again must not touch a window.
  if (server.counts() != platform::sim::WindowServer::Counts{}) {
    state.SkipWithError("installing unchanged regions built, moved or attached a window");
  }
}
BENCHMARK(BM_PressWindowsInstall)->Unit(benchmark::kMicrosecond);

void BM_PilePointerMove(benchmark::State& state) {
  PilePointer pointer(PileMetrics::standard());
  const std::optional<PileHit> hit = PileHit{PileHit::Place{"entry-7-0f6c2a9e"}};
  // Pointed after the first dwell; from then on each move changes nothing.
  pointer.moved({10, -300}, hit, 0);
  pointer.moved({10, -300}, hit, 1);
  double t = 1;
  int64_t allocations = 0;
  for (auto _ : state) {
    t += 1.0 / 60;
    const auto before = bench::allocationsOnThisThread();
    benchmark::DoNotOptimize(pointer.moved({10, -300 + t}, hit, t));
    allocations += bench::allocationsOnThisThread() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_PilePointerMove)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tavilune::kit
