// Filling a field: the executor's own main-thread work for one field, its
// waits taken out (they are virtual time), meant to stay within 1 ms; and
// the person watch's question asked before every field, meant to stay
// within 5 µs with no allocation (the counter "allocs").
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "app/Services/key_tags.h"
#include "app/Services/person_watch.h"
#include "app/Services/testing/fill_world.h"
#include "bench/allocation_count.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

platform::Task<> fillOnce(DestinationExecutor& executor, kit::FormField field, std::string copyID,
                          kit::FormWindow window, bool* done) {
  platform::Task<DestinationExecutor::Filled> filling = executor.fill(
      std::move(field), std::move(copyID), "Ada", std::move(window), false, false, {});
  co_await std::move(filling);
  *done = true;
}

void BM_FillFieldSteps(benchmark::State& state) {
  testing::FillWorld w;
  testing::AppUnderTest& app = *w.app;
  // The same executor over the application's reader, paste path and Flow, with no waits.
  DestinationExecutor executor({.reader = app.formReader(),
                                .delivery = app.delivery(),
                                .store = app.store(),
                                .person = app.personWatch(),
                                .sleep = [](int) -> platform::Task<> { co_return; },
                                .deleteKey = [] { return false; },
                                .timing = AppState::fieldTiming});
  const kit::FormField field = w.field("Name");
  int64_t checked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string id = w.copy("Ada");
    // The settle time since the last paste is the paste path's wait, not the field's.
    w.desktop.advance(std::chrono::milliseconds(app.settleMs()));
    state.ResumeTiming();
    bool done = false;
    platform::spawn(w.desktop.executor(), fillOnce(executor, field, id, w.window, &done));
    w.desktop.runUntilIdle();
    checked += done;
  }
  state.counters["filled"] = static_cast<double>(checked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FillFieldSteps)->Unit(benchmark::kMicrosecond);

void BM_PersonWatchHasActed(benchmark::State& state) {
  platform::sim::Desktop desktop;
  PersonWatch watch({.monitors = desktop.eventMonitors(),
                     .keys = desktop.keyEvents(),
                     .clock = desktop.clock(),
                     .main = desktop.executor().main(),
                     .pasteKeyCode = [] { return int64_t{9}; },
                     .ownTag = KeyTags::ownEvent});
  watch.begin();
  watch.noteOwnPaste();
  const int64_t before = bench::allocationsOnThisThread();
  bool acted = false;
  for (auto _ : state) {
    acted = watch.hasActed();
    benchmark::DoNotOptimize(acted);
  }
  state.counters["allocs"] = static_cast<double>(bench::allocationsOnThisThread() - before);
  state.counters["acted"] = acted;
}
BENCHMARK(BM_PersonWatchHasActed);

}  // namespace
}  // namespace tavilune::app
