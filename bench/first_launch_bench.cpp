// Speed of one refresh of the first-launch guide during the try-it lesson,
// with 500 copies in the Flow, one of them 100 MiB: every copy was looked at
// once, so a refresh reads no copy's bytes.
#include <benchmark/benchmark.h>

#include "app/Paper/testing/guide_world.h"
#include "core/item/representation.h"

namespace tavilune::app {
namespace {

void BM_FirstLaunchRefresh(benchmark::State& state) {
  testing::GuideWorld world;
  // Room for a copy of 100 MiB beside the others.
  AppSettings settings = world.settingsStore->settings();
  settings.maxMemoryMB = AppSettings::maxMemoryMBLimit;
  world.settingsStore->setSettings(settings);
  world.store->updateSettings(world.settingsStore->asEngineSettings());
  world.open(FirstLaunchAdapter::Opening::firstRun, paper::FirstLaunchStep::tryIt);
  world.guide->send(paper::FirstLaunchIntents::SetFlow{true});
  world.desktop.runUntilIdle();
  world.copyLine(0);
  for (int i = 0; i < 498; ++i) {
    world.store->observeCopy({core::Representation::plain_text("copy " + std::to_string(i))}, false, std::nullopt);
  }
  std::vector<std::uint8_t> large(100u << 20, 'x');
  world.store->observeCopy({core::Representation::adopt("public.utf8-plain-text", std::move(large))}, false,
                           std::nullopt);
  world.guide->refresh();
  world.textReads.clear();
  for (auto _ : state) {
    world.guide->refresh();
    benchmark::DoNotOptimize(world.guide->state().value());
  }
  state.counters["copies"] = static_cast<double>(world.store->views().size());
  int64_t largeCopies = 0;
  for (const auto& view : world.store->views()) largeCopies += view.estimated_size >= (100u << 20) ? 1 : 0;
  state.counters["largeCopies"] = static_cast<double>(largeCopies);
  state.counters["readsDuringRefreshes"] = static_cast<double>(world.textReads.size());
}
BENCHMARK(BM_FirstLaunchRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::app
