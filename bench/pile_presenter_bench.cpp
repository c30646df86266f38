// Speed of the open pile's presenter on the main thread, 500 copies
// waiting: a keystroke in the find field, a rebuild between two places while
// the pile scrolls, and a move of a carried card.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace {

using testing::PileSideWorld;
using Event = kit::PilePointer::Event;

AppSettings roomy() {
  AppSettings settings;
  settings.maxItems = 500;
  settings.maxMemoryMB = 500;
  return settings;
}

// 500 copies of 1 KiB text, each with a word of its own at its end.
std::unique_ptr<PileSideWorld> fiveHundred() {
  auto w = std::make_unique<PileSideWorld>(roomy());
  std::vector<std::string> texts;
  for (int i = 0; i < 500; ++i) {
    std::string text(1024 - 12, 'x');
    for (std::size_t k = 0; k < text.size(); k += 7) text[k] = ' ';
    text += " word" + std::to_string(i);
    texts.push_back(std::move(text));
  }
  w->waitingTexts(texts);
  w->open();
  return w;
}

void BM_FindKeystroke500(benchmark::State& state) {
  auto w = fiveHundred();
  w->presenter->startFinding();
  w->presenter->find("word4");
  const std::string queries[] = {"word49", "word4"};
  int64_t i = 0;
  for (auto _ : state) {
    w->presenter->find(queries[i++ % 2]);
    benchmark::DoNotOptimize(w->state().face.found);
  }
}
BENCHMARK(BM_FindKeystroke500)->Unit(benchmark::kMillisecond);

// One copy of 100 MiB; with `first` every keystroke meets the copy fresh.
void findInOneHugeCopy(benchmark::State& state, bool first) {
  PileSideWorld w(roomy());
  std::string huge(std::size_t{100} << 20, 'a');
  for (std::size_t k = 0; k < huge.size(); k += 9) huge[k] = ' ';
  w.waitingTexts({huge, "small"});
  w.open();
  w.presenter->startFinding();
  const std::string queries[] = {"needle", "needles"};
  int64_t i = 0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      // A copy joins again under a new id, which no keystroke has met.
      w.store->remove(w.store->views().front().id);
      w.waitingTexts({huge});
      w.presenter->find("");
      state.ResumeTiming();
    }
    w.presenter->find(queries[i++ % 2]);
    benchmark::DoNotOptimize(w.state().face.found);
  }
}
void BM_FindKeystrokeHugeCopy(benchmark::State& state) { findInOneHugeCopy(state, false); }
BENCHMARK(BM_FindKeystrokeHugeCopy)->Unit(benchmark::kMillisecond);
void BM_FindFirstKeystrokeHugeCopy(benchmark::State& state) { findInOneHugeCopy(state, true); }
BENCHMARK(BM_FindFirstKeystrokeHugeCopy)->Unit(benchmark::kMillisecond)->Iterations(8);

// Halfway between two places, two scenes are laid out and blended.
void BM_PileRebuildFractional(benchmark::State& state) {
  auto w = fiveHundred();
  w->presenter->scrolled(w->presenter->metrics().gesture.scrollPerPlace * 1.5, true);
  for (auto _ : state) {
    w->presenter->rebuild(std::nullopt);
    benchmark::DoNotOptimize(w->state().pile);
  }
}
BENCHMARK(BM_PileRebuildFractional)->Unit(benchmark::kMillisecond);

void BM_CarryMove(benchmark::State& state) {
  auto w = fiveHundred();
  const std::string id = w->visible().front();
  const ui::Point from = w->centreOf(id);
  w->presenter->handle({Event::CarryBegan{id, from}}, 0);
  double t = 0;
  for (auto _ : state) {
    t += 0.001;
    const double dx = static_cast<int64_t>(t * 1000) % 2 == 0 ? 3 : -3;
    w->presenter->handle({Event::CarryMoved{{from.x + dx, from.y - 60}}}, t);
    benchmark::DoNotOptimize(w->state().pile);
  }
}
BENCHMARK(BM_CarryMove)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::app
