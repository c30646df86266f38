// The live application left idle for 30 s, with the Flow on and off: how
// often its threads wake and how much CPU they take, from each thread's
// scheduler statistics (/proc/self/task/*/schedstat: CPU nanoseconds, wait
// nanoseconds, times run on a CPU).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Scenario/tavilune_application.h"
#include "app/Services/settings_store.h"
#include "platform/sim/desktop.h"

namespace {

using namespace tavilune;

struct ThreadStat {
  uint64_t cpuNs = 0;
  uint64_t runs = 0;
};

// Every thread of the process, by its id.
std::map<std::string, ThreadStat> threadStats() {
  std::map<std::string, ThreadStat> out;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream file(task.path() / "schedstat");
    ThreadStat stat;
    uint64_t waitNs = 0;
    if (file >> stat.cpuNs >> waitNs >> stat.runs) out[task.path().filename().string()] = stat;
  }
  return out;
}

// What the threads did between two readings; a thread that came meanwhile counts whole.
ThreadStat spent(const std::map<std::string, ThreadStat>& before,
                 const std::map<std::string, ThreadStat>& after) {
  ThreadStat total;
  for (const auto& [id, stat] : after) {
    const auto found = before.find(id);
    const ThreadStat from = found == before.end() ? ThreadStat{} : found->second;
    total.cpuNs += stat.cpuNs - from.cpuNs;
    total.runs += stat.runs - from.runs;
  }
  return total;
}

void BM_IdleWakeUps(benchmark::State& state) {
  const bool flowOn = state.range(0) == 1;
  constexpr auto idle = std::chrono::seconds(30);
  std::ostringstream errors;
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  app::scenario::grantPermissions(desktop);
  if (flowOn) {
    const std::string_view automatic = R"({"startFlowAutomatically":true})";
    desktop.defaults().setData(app::SettingsStore::settingsKey, {automatic.begin(), automatic.end()});
  }
  app::scenario::TaviluneApplication application(desktop, errors);
  application.start();
  using Clock = std::chrono::steady_clock;
  auto idleFor = [&](Clock::duration span) {
    const auto until = Clock::now() + span;
    desktop.run([&] { return Clock::now() >= until; });
  };
  if (flowOn) {
    desktop.run([&] {
      for (const auto& event : application.journal().tail(4000)) {
        if (event.kind == "flow.mode" && event.fields.at("on") == "true") return true;
      }
      return false;
    });
  }
  idleFor(std::chrono::seconds(2));  // the start's own work settles
  for (auto _ : state) {
    const auto before = threadStats();
    const auto start = Clock::now();
    idleFor(idle);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const ThreadStat used = spent(before, threadStats());
    state.counters["wakeups_per_s"] = static_cast<double>(used.runs) / seconds;
    state.counters["cpu_ms_per_s"] = static_cast<double>(used.cpuNs) / 1e6 / seconds;
    state.SetIterationTime(seconds);
  }
  application.quit();
  desktop.run([&] { return desktop.application().exitStatus().has_value(); });
  state.SetLabel(flowOn ? "Flow on" : "Flow off");
}
BENCHMARK(BM_IdleWakeUps)->ArgName("flow")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
