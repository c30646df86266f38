// Speed of one health check over the whole application on the stepped
// desktop: the facts read (with 4000 events journalled), the report, the
// window's state and the journal event.
#include <benchmark/benchmark.h>

#include "app/testing/test_application.h"
#include "app/Paper/health_check_opener.h"

namespace tavilune::app {
namespace {

void BM_HealthCheckRun(benchmark::State& state) {
  testing::TestApplication world;
  world.desktop.system().setAccessibility(true);
  world.desktop.system().setInputMonitoring(true);
  auto app = world.launch();
  app->startServices();
  app->hotKeys().start();
  for (int i = 0; i < 4000; ++i) world.journal.record("clipboard.read", {{"n", i}});
  app->paper().openHealthCheck();
  world.desktop.runUntilIdle();
  HealthCheckAdapter& adapter = *app->paper().healthCheck().adapter();
  for (auto _ : state) {
    adapter.run("runAgain");
    benchmark::DoNotOptimize(adapter.state().value());
  }
  app->prepareForTermination();
}
BENCHMARK(BM_HealthCheckRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::app
