// The main thread's share of saving the session file with a large Flow
// waiting: taking the Flow and queueing the write. Writing the snapshot and
// the file happens on the session queue and is not measured here; the queue
// is never run, so each iteration costs only what the main thread pays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Services/flow_session_store.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

// The Flow always holds this many copies; only their size changes, so a flat
// time across the sizes shows that no byte is copied or written on the main thread.
constexpr std::size_t kCopies = 100;

void BM_SessionSave(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  core::SettingsData settings;
  settings.max_items = 500;
  settings.max_memory_bytes = 600ull << 20;
  auto engine = core::TaviluneEngine::create(settings);
  engine->set_enabled(true);
  const std::size_t copyBytes = (megabytes << 20) / kCopies;
  for (std::size_t i = 0; i < kCopies; ++i) {
    std::vector<std::uint8_t> bytes(copyBytes, static_cast<std::uint8_t>('a' + i % 26));
    engine->observe_copy("copy-" + std::to_string(i), 1, {{"public.utf8-plain-text", std::move(bytes)}},
                         false, std::nullopt);
  }
  platform::sim::Desktop desktop;
  FlowSessionStore store({.engine = engine,
                          .fileName = "bench-session.bin",
                          .files = &desktop.files(),
                          .executor = &desktop.executor(),
                          .localNotifications = &desktop.localNotifications()});
  for (auto _ : state) store.save();
  state.counters["MB"] = static_cast<double>(megabytes);
}
// A fixed count: every queued write holds its taken Flow until the queue runs.
BENCHMARK(BM_SessionSave)->Arg(10)->Arg(100)->Arg(300)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::app
