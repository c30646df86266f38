// Resident memory over many copy-and-paste cycles through the whole
// application on the stepped desktop: another application copies, the Flow
// takes it, ⌘V in a second application pastes it. After a warm-up, what the
// process grows by is what use leaves behind (growth_MB, per_cycle_B); the
// bytes the allocator holds in use (heap_growth_MB) tell what is kept from
// what the allocator keeps for itself. The simulated Mail keeps every paste
// in its field, as a person's document does, and the simulated system keeps
// what was typed into it once more (document_growth_MB): that part of the
// growth is the other application's, not Tavilune's (app_growth_MB). Beside
// the memory, what a cycle costs: its real time (cycle_ms) and the main
// thread's CPU time in it (cycle_cpu_ms).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/Scenario/tavilune_application.h"
#include "app/Services/settings_store.h"
#include "bench/resident_memory.h"
#include "bench/thread_time.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

constexpr int kWarmUp = 5'000;
constexpr int kCycles = 100'000;
constexpr int64_t kCopyKey = 8;   // C on the simulated layout
constexpr int64_t kPasteKey = 9;  // V

// The text the simulated applications hold: their fields' and what the
// simulated system recorded as typed into each.
double documentBytes(platform::sim::Desktop& desktop) {
  double bytes = 0;
  for (const auto& app : desktop.textApps().apps()) {
    bytes += static_cast<double>(desktop.keyEvents().text(app.pid).size());
    for (const auto& field : app.fields) bytes += static_cast<double>(field.text.size());
  }
  return bytes;
}

struct Person {
  platform::sim::Desktop& desktop;

  void settle() {
    auto& keys = desktop.keyEvents();
    keys.waitUntil([&] { return keys.inFlight() == 0; }, [&] { desktop.runUntilIdle(); });
    desktop.runUntilIdle();
  }
  void cycle(int number) {
    auto& keys = desktop.keyEvents();
    desktop.textApps().activate("Notes");
    keys.hold(platform::EventFlags::command);
    keys.keyDown(kCopyKey, platform::EventFlags::command);
    desktop.pasteboards().general().copyText("copy number " + std::to_string(number));
    keys.keyUp(kCopyKey, platform::EventFlags::command);
    keys.hold(0);
    settle();
    desktop.advance(100ms);
    desktop.textApps().activate("Mail");
    keys.hold(platform::EventFlags::command);
    keys.press(kPasteKey, platform::EventFlags::command);
    keys.hold(0);
    settle();
    desktop.advance(300ms);
    // What the simulated system remembers of the keys is not the application's.
    keys.clearDelivered();
  }
};

void BM_CopyPasteResidentGrowth(benchmark::State& state) {
  platform::sim::Desktop desktop;
  scenario::grantPermissions(desktop);
  const std::string_view automatic = R"({"startFlowAutomatically":true})";
  desktop.defaults().setData(SettingsStore::settingsKey, {automatic.begin(), automatic.end()});
  std::ostringstream errors;
  scenario::TaviluneApplication application(desktop, errors);
  application.start();
  desktop.advance(100ms);
  desktop.textApps().launch("Notes", {});
  desktop.textApps().launch("Mail", {});
  Person person{desktop};
  for (int i = 0; i < kWarmUp; ++i) person.cycle(i);

  double growth = 0;
  double heapGrowth = 0;
  double documentGrowth = 0;
  double cycleMs = 0;
  double cycleCpuMs = 0;
  for (auto _ : state) {
    const int64_t before = bench::residentBytes().value_or(0);
    // Blocks the allocator maps by themselves (large strings) count too.
    const auto heapBefore = static_cast<double>(::mallinfo2().uordblks + ::mallinfo2().hblkhd);
    const double documentBefore = documentBytes(desktop);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::threadCpuNanoseconds();
    for (int i = 0; i < kCycles; ++i) person.cycle(kWarmUp + i);
    cycleCpuMs = (bench::threadCpuNanoseconds() - cpuStart) / 1e6 / kCycles;
    cycleMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kCycles;
    growth = static_cast<double>(bench::residentBytes().value_or(0) - before);
    heapGrowth = static_cast<double>(::mallinfo2().uordblks + ::mallinfo2().hblkhd) - heapBefore;
    documentGrowth = documentBytes(desktop) - documentBefore;
  }
  int64_t pasted = 0;
  for (const auto& event : application.journal().tail(4000)) {
    if (event.kind == "paste.commit") ++pasted;
  }
  if (pasted == 0) state.SkipWithError("no paste reached the application");
  state.counters["growth_MB"] = growth / (1 << 20);
  state.counters["per_cycle_B"] = growth / kCycles;
  state.counters["heap_growth_MB"] = heapGrowth / (1 << 20);
  state.counters["document_growth_MB"] = documentGrowth / (1 << 20);
  state.counters["app_growth_MB"] = (growth - documentGrowth) / (1 << 20);
  state.counters["cycle_ms"] = cycleMs;
  state.counters["cycle_cpu_ms"] = cycleCpuMs;
}
BENCHMARK(BM_CopyPasteResidentGrowth)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tavilune::app
