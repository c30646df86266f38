// Speed of the bar's refresh and of reading the Flow into the pile with 500
// copies waiting, over the whole application on the stepped desktop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/testing/test_application.h"
#include "app/Interface/pile_presenter_model.h"
#include "bench/thread_time.h"

namespace tavilune::app {
namespace {

struct Waiting500 {
  Waiting500() {
    world.desktop.system().setAccessibility(true);
    world.desktop.system().setInputMonitoring(true);
    app = world.launch();
    app->startServices();
    app->flow().setFlowMode(true);
    std::vector<std::string> values;
    for (int i = 0; i < 500; ++i) values.push_back("copy number " + std::to_string(i) + " of the Flow");
    app->flow().addCaptured(values, std::nullopt);
    world.desktop.runUntilIdle();
  }
  ~Waiting500() { app->prepareForTermination(); }
  PilePresenterModel& presenter() { return static_cast<PilePresenterModel&>(app->notif()); }

  testing::TestApplication world;
  std::unique_ptr<testing::AppUnderTest> app;
};

// Times the body by hand: wall time as the iteration's, the thread's CPU as a counter.
template <class Body>
void timed(benchmark::State& state, Body body) {
  double cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::threadCpuNanoseconds();
    body();
    cpu += bench::threadCpuNanoseconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6 / static_cast<double>(state.iterations()));
}

// Nothing changed: the refresh looks and publishes nothing.
void BM_BarRefresh500(benchmark::State& state) {
  Waiting500 flow;
  timed(state, [&] { flow.presenter().refresh(true); });
}
BENCHMARK(BM_BarRefresh500)->UseManualTime()->Unit(benchmark::kMillisecond);

// A refresh that publishes, each time: a copy not kept from another
// application changes what the bar says, so its content is made and laid
// out again and every listener of the bar's state is told. (A remark would
// not do: over 500 waiting copies the bar does not show it, and the refresh
// publishes nothing.)
void BM_BarRefresh500NewState(benchmark::State& state) {
  Waiting500 flow;
  int published = 0;
  const platform::Subscription heard =
      flow.presenter().state().changes().connect([&](const PilePresenterModel::State&) { ++published; });
  int n = 0;
  timed(state, [&] {
    flow.presenter().copyNotKept({kit::NotKept::Excluded{.app = "App " + std::to_string(++n)}});
  });
  if (published < n) state.SkipWithError("a refresh did not publish the bar's state");
  state.counters["published"] = benchmark::Counter(static_cast<double>(published) / n);
}
BENCHMARK(BM_BarRefresh500NewState)->UseManualTime()->Unit(benchmark::kMillisecond);

// Warm: every copy already named.
void BM_ReadFlow500(benchmark::State& state) {
  Waiting500 flow;
  flow.presenter().readFlow();
  timed(state, [&] { flow.presenter().readFlow(); });
}
BENCHMARK(BM_ReadFlow500)->UseManualTime()->Unit(benchmark::kMillisecond);

// A presenter of its own that has named no copy yet, each time; the
// measurer's kept layouts and the process's caches stay warm.
void BM_ReadFlow500NewPresenter(benchmark::State& state) {
  Waiting500 flow;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PilePresenterModel fresh(PilePresenterModel::Needs{
        .metrics = kit::PileMetrics::standard(),
        .executor = flow.world.desktop.executor(),
        .journal = flow.world.journal,
        .measurer = flow.presenter().measurer(),
        .movesPieces = [] { return true; },
        .optionIsDown = [] { return false; },
        .nextChord = [] { return std::optional<std::string>(); },
        .detector = nullptr});
    fresh.connect({.keyboardServiceTakesEscape = [] { return false; },
                   .onFillForward = [] {},
                   .onForwardLeft = [] {},
                   .destinations = flow.app->destinations()});
    fresh.attach(flow.app->store(), flow.app->flow(), flow.app->environment(), flow.app->settingsStore(),
                 flow.app->thumbnails());
    state.ResumeTiming();
    const double cpuStart = bench::threadCpuNanoseconds();
    fresh.readFlow();
    cpu += bench::threadCpuNanoseconds() - cpuStart;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu / 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReadFlow500NewPresenter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::app
