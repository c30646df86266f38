// The live application left idle for 30 s, with the Flow on and off: how
// often its threads wake and how much CPU they take, from each thread's
// scheduler statistics (/proc/self/task/*/schedstat: CPU nanoseconds, wait
// nanoseconds, times run on a CPU; and status: the switches it made by
// going to sleep, and those the scheduler made for it). Beside it, in a
// process with nothing else to do, a bare thread waking at each of the
// application's own paces (the permission poll's 2 s, the capability poll's
// 500 ms, the clipboard poll's 100 ms): what timed wake-ups cost on this
// machine now, the floor under the application's; and beside the
// application, during its span, a bare thread at the pace it woke at just
// before (`bare_us_per_wakeup`), and what a wake-up of the application's costs
// against that floor (`times_bare`), also for the main thread's wake-ups
// alone (`main_us_per_wakeup`, `main_times_bare`) and the other threads'
// (`others_us_per_wakeup`). The span begins once the launch's warm-up has
// ended (`settle_s`), so it holds the polls alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "app/Scenario/tavilune_application.h"
#include "app/Services/settings_store.h"
#include "platform/sim/desktop.h"

namespace {

using namespace tavilune;

// A thread's times on a CPU count its wake-ups and also each time it came
// back after the scheduler took the CPU from it, which a loaded machine does
// often; a wake-up is a time it went to sleep by itself (a voluntary switch).
struct ThreadStat {
  uint64_t cpuNs = 0;
  uint64_t runs = 0;
  uint64_t sleeps = 0;
  uint64_t preempted = 0;
};

uint64_t statusField(const std::filesystem::path& status, std::string_view name) {
  std::ifstream file(status);
  std::string line;
  while (std::getline(file, line)) {
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      return std::stoull(line.substr(name.size() + 1));
    }
  }
  return 0;
}

// `task` is a thread's folder in /proc.
ThreadStat statOf(const std::filesystem::path& task) {
  std::ifstream file(task / "schedstat");
  ThreadStat stat;
  uint64_t waitNs = 0;
  file >> stat.cpuNs >> waitNs >> stat.runs;
  stat.sleeps = statusField(task / "status", "voluntary_ctxt_switches");
  stat.preempted = statusField(task / "status", "nonvoluntary_ctxt_switches");
  return stat;
}

// Every thread of the process, by its id.
std::map<std::string, ThreadStat> threadStats() {
  std::map<std::string, ThreadStat> out;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    out[task.path().filename().string()] = statOf(task.path());
  }
  return out;
}

// A thread that only waits on a condition, `interval` at a time, as a queue
// thread with one timer does; answers what its wake-ups took.
class BareWakeUps {
 public:
  explicit BareWakeUps(std::chrono::milliseconds interval)
      : thread_([this, interval] {
          id_ = std::to_string(::gettid());
          started_.store(true);
          const ThreadStat before = statOf("/proc/thread-self");
          std::unique_lock held(lock_);
          while (!stop_) wake_.wait_until(held, std::chrono::steady_clock::now() + interval);
          const ThreadStat after = statOf("/proc/thread-self");
          used_ = {.cpuNs = after.cpuNs - before.cpuNs,
                   .runs = after.runs - before.runs,
                   .sleeps = after.sleeps - before.sleeps,
                   .preempted = after.preempted - before.preempted};
        }) {
    while (!started_.load()) std::this_thread::yield();
  }
  // Its folder's name in /proc/self/task.
  const std::string& id() const { return id_; }
  ThreadStat stop() {
    {
      std::lock_guard held(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    return used_;
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> started_{false};
  std::string id_;
  ThreadStat used_;
  std::thread thread_;
};

// What the threads did between two readings, those `counted` says so of;
// a thread that came meanwhile counts whole.
ThreadStat spent(const std::map<std::string, ThreadStat>& before,
                 const std::map<std::string, ThreadStat>& after,
                 bool (*counted)(const std::string& id) = [](const std::string&) { return true; }) {
  ThreadStat total;
  for (const auto& [id, stat] : after) {
    if (!counted(id)) continue;
    const auto found = before.find(id);
    const ThreadStat from = found == before.end() ? ThreadStat{} : found->second;
    total.cpuNs += stat.cpuNs - from.cpuNs;
    total.runs += stat.runs - from.runs;
    total.sleeps += stat.sleeps - from.sleeps;
    total.preempted += stat.preempted - from.preempted;
  }
  return total;
}

bool isProcessMainThread(const std::string& id) { return id == std::to_string(::getpid()); }
bool isAnotherThread(const std::string& id) { return !isProcessMainThread(id); }

double usPerWakeUp(const ThreadStat& used) {
  const auto sleeps = static_cast<double>(std::max<uint64_t>(used.sleeps, 1));
  return static_cast<double>(used.cpuNs) / 1e3 / sleeps;
}

void report(benchmark::State& state, const ThreadStat& used, double seconds) {
  state.counters["wakeups_per_s"] = static_cast<double>(used.sleeps) / seconds;
  state.counters["preempted_per_s"] = static_cast<double>(used.preempted) / seconds;
  state.counters["runs_per_s"] = static_cast<double>(used.runs) / seconds;
  state.counters["cpu_ms_per_s"] = static_cast<double>(used.cpuNs) / 1e6 / seconds;
  state.counters["us_per_wakeup"] = usPerWakeUp(used);
}

void BM_IdleWakeUps(benchmark::State& state) {
  const bool flowOn = state.range(0) == 1;
  constexpr auto idle = std::chrono::seconds(30);
  constexpr auto paceSpan = std::chrono::seconds(5);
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
  // The start's own work settles: the bar hides its launch announcement
  // about 4 s after the start, two main-thread wake-ups outside any poll;
  // the warm-ups go on for some seconds more, and have ended once a whole
  // second takes no more CPU than idling does (well under 2 ms).
  const auto launched = Clock::now();
  idleFor(std::chrono::seconds(6));
  while (Clock::now() - launched < std::chrono::seconds(60)) {
    const auto before = threadStats();
    idleFor(std::chrono::seconds(1));
    if (spent(before, threadStats()).cpuNs < 2'000'000) break;
  }
  state.counters["settle_s"] = std::chrono::duration<double>(Clock::now() - launched).count();
  for (auto _ : state) {
    // The pace the application wakes at, for the bare thread beside it.
    const auto beforePace = threadStats();
    idleFor(paceSpan);
    const double perSecond = static_cast<double>(spent(beforePace, threadStats()).sleeps) /
                             std::chrono::duration<double>(paceSpan).count();
    const auto interval = std::chrono::milliseconds(std::lround(1000 / std::max(perSecond, 0.5)));
    // A bare thread waking at that pace in this process while the
    // application idles: the floor under the same load at the same time.
    BareWakeUps bare{interval};
    auto applicationStats = [&] {
      auto stats = threadStats();
      stats.erase(bare.id());
      return stats;
    };
    const auto before = applicationStats();
    const auto start = Clock::now();
    idleFor(idle);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto after = applicationStats();
    const ThreadStat floor = bare.stop();
    const ThreadStat used = spent(before, after);
    report(state, used, seconds);
    const ThreadStat main = spent(before, after, isProcessMainThread);
    state.counters["main_us_per_wakeup"] = usPerWakeUp(main);
    state.counters["others_us_per_wakeup"] = usPerWakeUp(spent(before, after, isAnotherThread));
    state.SetIterationTime(seconds);
    const double bareUs = usPerWakeUp(floor);
    state.counters["bare_us_per_wakeup"] = bareUs;
    state.counters["times_bare"] = state.counters["us_per_wakeup"] / bareUs;
    state.counters["main_times_bare"] = usPerWakeUp(main) / bareUs;
  }
  application.quit();
  desktop.run([&] { return desktop.application().exitStatus().has_value(); });
  state.SetLabel(flowOn ? "Flow on" : "Flow off");
}
BENCHMARK(BM_IdleWakeUps)->ArgName("flow")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// One bare thread waking every `range(0)` ms for 20 s, in a process where
// nothing else runs: the floor at each of the application's paces.
void BM_IdleWakeUpsBareFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    BareWakeUps bare{std::chrono::milliseconds(state.range(0))};
    // The main thread waits without waking until the span is over.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    const ThreadStat used = bare.stop();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report(state, used, seconds);
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_IdleWakeUpsBareFloor)
    ->ArgName("every_ms")
    ->Arg(2000)
    ->Arg(500)
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
