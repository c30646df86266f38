// The built-in main job run through the real application on virtual time, as
// "tavilune run --virtual" and the tests run scenarios: a person waits for it
// and CI runs many, so it should take well under 50 ms of real time.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/Scenario/scenario_command.h"
#include "app/Scenario/tavilune_application.h"

namespace {

using namespace tavilune;

void BM_ScenarioMainJobVirtual(benchmark::State& state) {
  for (auto _ : state) {
    platform::sim::Desktop desktop;
    app::scenario::grantPermissions(desktop);
    std::ostringstream out, err, appErrors;
    std::istringstream in;
    app::scenario::TaviluneApplication application(desktop, appErrors);
    const int status = app::scenario::runScenarioCommand({}, desktop, application, in, out, err);
    if (status != 0) state.SkipWithError("the main job failed");
    benchmark::DoNotOptimize(status);
  }
}
BENCHMARK(BM_ScenarioMainJobVirtual)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
