// The main thread's share of saving the session file with a large Flow
// waiting: taking the Flow and queueing the write. Writing the snapshot and
// the file happens on the session queue and is not measured here; the queue
// is never run, so each iteration costs only what the main thread pays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/Services/flow_session_store.h"
#include "core/testing/engines.h"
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
  auto engine = core::testing::enabled_engine(settings);
  const std::size_t copyBytes = (megabytes << 20) / kCopies;
  for (std::size_t i = 0; i < kCopies; ++i) {
    core::testing::observe_text(*engine, "copy-" + std::to_string(i),
                                std::string(copyBytes, static_cast<char>('a' + i % 26)));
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
