// Speed of the pile's input: the press regions worked out at every layout
// change, the press windows placed again over unchanged regions, the pile's
// pointer answering a move, one look of the pointer watch at a still
// pointer, the spoken elements a screen reader asks for, and previewing a
// large foreign drag on every move after the first.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "kit/Interface/drag_preview.h"
#include "kit/Interface/pile_elements.h"
#include "kit/Interface/pile_pointer.h"
#include "kit/Interface/pointer_watch.h"
#include "kit/Interface/press_plan.h"
#include "kit/Interface/press_regions.h"
#include "kit/Interface/press_windows.h"
#include "kit/Interface/spoken_place.h"
#include "platform/sim/data_detector.h"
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

const ui::Rect kZone{200, 40, 420, 44};

// The pointer resting on a card: after the first looks, nothing changes.
void BM_PointerWatchTick(benchmark::State& state) {
  const PileLayout laid = thirtyCards();
  PilePointer pointer(PileMetrics::standard());
  PointerWatch watch;
  watch.start(false);
  PointerWatch::Seen seen{.mouse = {230, kZone.maxY() + 300}, .now = 1};
  for (int i = 0; i < 3; ++i, seen.now += 1) watch.look(seen, kZone, &laid, pointer);
  int64_t allocations = 0;
  for (auto _ : state) {
    seen.now += 1.0 / 60;
    const auto before = bench::allocationsOnThisThread();
    benchmark::DoNotOptimize(watch.look(seen, kZone, &laid, pointer));
    allocations += bench::allocationsOnThisThread() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("an idle look allocated");
}
BENCHMARK(BM_PointerWatchTick)->Unit(benchmark::kNanosecond)->MeasureProcessCPUTime()->UseRealTime();

// The pile changed: regions worked out, cut around the find panel, and the
// press windows installed over them.
void BM_PlaceThePresses(benchmark::State& state) {
  platform::sim::Desktop desktop;
  auto& server = desktop.windowServer();
  auto pool = PressWindows::make(server, desktop.keyEvents());
  auto bar = server.makePanel({.ignoresMouseEvents = true});
  bar->orderFront();
  const PileLayout laid = thirtyCards();
  const PressPlan::Facts facts{.barVisible = true,
                               .openZone = kZone,
                               .laid = &laid,
                               .findPanel = ui::Rect{215, 400, 390, 30}};
  for (auto _ : state) {
    const auto regions = PressPlan::wanted(facts);
    pool->install(*regions, bar);
  }
}
BENCHMARK(BM_PlaceThePresses)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// A screen reader asks for the open pile's children: 25 entries, each with
// a press and some with named actions, built and placed on the screen.
void BM_SpokenChildren(benchmark::State& state) {
  std::vector<PileSpoken> entries;
  for (int i = 0; i < 25; ++i) {
    PileSpoken entry{.id = "entry-" + std::to_string(i) + "-0f6c2a9e",
                     .role = PileSpoken::Role::button(),
                     .label = "Copy " + std::to_string(i) + ", text, from Notes: Ada Lovelace wrote it",
                     .value = "Text",
                     .frame = {10, -45.0 * (i + 1), 400, 38},
                     .press = PileHit{PileHit::Place{"entry-" + std::to_string(i) + "-0f6c2a9e"}}};
    if (i % 2) entry.actions = {{"Set as Next", PileHit{PileHit::Bare::pasteNext}}, {"Remove", PileHit{PileHit::Bare::lid}}};
    entries.push_back(std::move(entry));
  }
  int64_t presses = 0;
  const PileElements::Press press = [&](const PileHit&) { return ++presses > 0; };
  ui::AccessibilityGroup group("Tavilune", [&] {
    return PileElements::of(
        entries, [](const ui::Rect& r) { return SpokenPlace::onScreen(r, {}, kZone); }, press);
  });
  for (auto _ : state) benchmark::DoNotOptimize(group.children());
}
BENCHMARK(BM_SpokenChildren)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// 100 MiB of text dragged over the pile: read once, then every move answers
// from what was read.
void BM_DragPreviewFromWhatWasRead(benchmark::State& state) {
  platform::sim::Desktop desktop;
  platform::sim::DataDetector detector;
  Journal journal{100, [&] { return desktop.clock().uptimeNanoseconds(); }};
  KeyBudget budget{desktop.clock(), [&] { return desktop.executor().isMainThread(); }};
  PasteboardAccess access{{.clock = desktop.clock(),
                           .workspace = desktop.workspace(),
                           .journal = journal,
                           .budget = budget}};
  DragPreview preview{access, &detector};
  auto& drag = desktop.pasteboards().drag();
  std::string text = "Dear Ada,\n";
  text.resize(100u << 20, 'x');
  drag.copyText(text);
  text = {};
  if (!preview.of(drag)) state.SkipWithError("no preview of the first move");
  for (auto _ : state) benchmark::DoNotOptimize(preview.of(drag));
}
BENCHMARK(BM_DragPreviewFromWhatWasRead)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace tavilune::kit
