// Saving the session file with a large Flow waiting, and restoring it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Services/flow_session_store.h"
#include "bench/resident_memory.h"
#include "core/testing/engines.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

// The Flow always holds this many copies; only their size changes, so a flat
// time across the sizes shows that no byte is copied or written on the main thread.
constexpr std::size_t kCopies = 100;

core::SettingsData roomySettings() {
  core::SettingsData settings;
  settings.max_items = 500;
  settings.max_memory_bytes = 600ull << 20;
  return settings;
}

// A Flow of kCopies waiting copies, `megabytes` in all.
std::shared_ptr<core::TaviluneEngine> flowOf(std::size_t megabytes) {
  auto engine = core::testing::enabled_engine(roomySettings());
  const std::size_t copyBytes = (megabytes << 20) / kCopies;
  for (std::size_t i = 0; i < kCopies; ++i) {
    core::testing::observe_text(*engine, "copy-" + std::to_string(i),
                                std::string(copyBytes, static_cast<char>('a' + i % 26)));
  }
  return engine;
}

std::unique_ptr<FlowSessionStore> storeOn(platform::sim::Desktop& desktop,
                                          std::shared_ptr<core::TaviluneEngine> engine) {
  return std::make_unique<FlowSessionStore>(
      FlowSessionStore::Needs{.engine = std::move(engine),
                              .fileName = "bench-session.bin",
                              .files = desktop.files(),
                              .executor = desktop.executor(),
                              .localNotifications = desktop.localNotifications()});
}

// One whole save: the main thread takes the Flow and queues the write
// (`main_us`, on its own), then the session queue writes the snapshot and
// the file (the time is both, in real time, the file written to disk).
void BM_SessionSave(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  platform::sim::Desktop desktop;
  auto store = storeOn(desktop, flowOf(megabytes));
  double mainUs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    store->save();
    mainUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    store->drain();
  }
  state.counters["MB"] = static_cast<double>(megabytes);
  state.counters["main_us"] = mainUs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  std::filesystem::remove(store->fileURL());
}

// The calling thread's processor time, in seconds: a busy machine does not
// stretch it as it does the wall clock. The stepped desktop runs the session
// queue on this thread.
double threadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Restoring the session file of 100 MB of waiting copies at launch, against
// the snapshot import of the same bytes already in memory (x_import, in
// processor time), and the most memory the restore held at once above what
// was resident before it, as a multiple of the file's size (peak_x_file).
void BM_SessionRestore(benchmark::State& state) {
  platform::sim::Desktop desktop;
  std::filesystem::path file;
  {
    auto saving = storeOn(desktop, flowOf(100));
    saving->save();
    saving->drain();
    file = saving->fileURL();
  }
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(file));

  double import = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto read = std::get<std::string>(desktop.files().read(file));
    std::vector<std::uint8_t> bytes(read.begin(), read.end());
    auto engine = core::TaviluneEngine::create(roomySettings());
    const double start = threadSeconds();
    engine->import_snapshot(std::move(bytes));
    import = std::min(import, threadSeconds() - start);
  }

  double restore = 0;
  double peak = 0;
  for (auto _ : state) {
    auto engine = core::TaviluneEngine::create(roomySettings());
    auto store = storeOn(desktop, engine);
    const int64_t before = bench::residentBytes().value_or(0);
    bench::resetPeakResident();
    const double start = threadSeconds();
    if (!store->restoreIfExists()) state.SkipWithError("the session was not restored");
    restore += threadSeconds() - start;
    const int64_t highest = bench::peakResidentBytes().value_or(0);
    peak = std::max(peak, static_cast<double>(highest - before));
    benchmark::DoNotOptimize(engine->status());
  }
  const double perRestore = restore / static_cast<double>(state.iterations());
  state.counters["file_MB"] = fileBytes / (1 << 20);
  state.counters["import_ms"] = import * 1000;
  state.counters["x_import"] = perRestore / import;
  state.counters["peak_x_file"] = peak / fileBytes;
}
BENCHMARK(BM_SessionRestore)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed count: a 300 MB write takes a while.
BENCHMARK(BM_SessionSave)->Arg(10)->Arg(100)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavilune::app
