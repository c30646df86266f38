// The live application left idle, with the Flow on and off: how often its
// threads wake and how much CPU they take, from each thread's scheduler
// statistics (/proc/self/task/*/schedstat: CPU nanoseconds, wait
// nanoseconds, times run on a CPU; and status: the switches it made by
// going to sleep, and those the scheduler made for it). Beside it, in a
// process with nothing else to do, a bare thread waking at each of the
// application's own paces (the permission poll's 2 s, the capability poll's
// 500 ms, the clipboard poll's 100 ms): what timed wake-ups cost on this
// machine now. And beside the application, in its process and during its
// span, a bare thread for each of its threads that woke, at that thread's
// pace and in the same wait (a condition's timed wait on the steady clock),
// the two held to one CPU: what a wake-up of the application's costs against that floor
// (`times_bare`), for the main thread alone (`main_times_bare`) and the
// others (`others_times_bare`), each the median of nine rounds of 10 s with
// its quartiles (`_q1`, `_q3`), so a round that other work on the machine
// spoilt for one side moves it little. The span begins once the launch's
// warm-up has ended (`settle_s`), so it holds the polls alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sched.h>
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

ThreadStat plus(ThreadStat a, const ThreadStat& b) {
  a.cpuNs += b.cpuNs;
  a.runs += b.runs;
  a.sleeps += b.sleeps;
  a.preempted += b.preempted;
  return a;
}

// What thread `id` did between two readings; a thread that came meanwhile
// counts whole.
ThreadStat spentBy(const std::string& id, const std::map<std::string, ThreadStat>& before,
                   const ThreadStat& after) {
  const auto found = before.find(id);
  const ThreadStat from = found == before.end() ? ThreadStat{} : found->second;
  return {.cpuNs = after.cpuNs - from.cpuNs,
          .runs = after.runs - from.runs,
          .sleeps = after.sleeps - from.sleeps,
          .preempted = after.preempted - from.preempted};
}

// What all the threads did between two readings.
ThreadStat spent(const std::map<std::string, ThreadStat>& before,
                 const std::map<std::string, ThreadStat>& after) {
  ThreadStat total;
  for (const auto& [id, stat] : after) total = plus(total, spentBy(id, before, stat));
  return total;
}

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

// The CPU thread `id` last ran on (the 39th field of its stat).
int lastCpuOf(const std::string& id) {
  std::ifstream file("/proc/self/task/" + id + "/stat");
  std::string line;
  std::getline(file, line);
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  // After the name come fields 3, 4, …
  std::string field;
  for (int at = 3; at <= 39; ++at) fields >> field;
  return std::stoi(field);
}

void pin(const std::string& id, int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(std::stoi(id), sizeof one, &one);
}

// A bare waiting thread beside each of the application's threads that wakes,
// at that thread's own pace: the main thread's 2 s and 500 ms polls are not
// the clipboard watch's 100 ms, and a thread's wake-up costs more the longer
// its caches had to go cold. Each pair is held to the CPU the application's
// thread last ran on: a CPU that other work keeps busy, or one that sleeps
// deeper, would otherwise weigh on one side of the pair for a whole run.
struct BareBeside {
  std::string applicationThread;
  std::unique_ptr<BareWakeUps> bare;
};

// What the threads did in one round: the application's main thread and the
// others, and the bare threads beside each.
struct Round {
  ThreadStat main, others, bareMain, bareOthers;
};

// Adds what a wake-up of the application's cost against a bare one, when
// both woke in the round.
void addRatio(std::vector<double>& ratios, const ThreadStat& application, const ThreadStat& bare) {
  if (application.sleeps == 0 || bare.sleeps == 0) return;
  ratios.push_back(usPerWakeUp(application) / usPerWakeUp(bare));
}

// The median of `values`, and its lower and upper quartiles.
struct Spread {
  double low = 0, median = 0, high = 0;
};
Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    const double place = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
  };
  return {.low = at(0.25), .median = at(0.5), .high = at(0.75)};
}

void reportSpread(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
  if (values.empty()) return;
  const Spread spread = spreadOf(values);
  state.counters[name] = spread.median;
  state.counters[name + "_q1"] = spread.low;
  state.counters[name + "_q3"] = spread.high;
}

void BM_IdleWakeUps(benchmark::State& state) {
  const bool flowOn = state.range(0) == 1;
  // Rounds of 10 s hold whole beats of every poll (500 ms, 2 s, 5 s); the
  // figure is the median of the rounds' ratios, so a round a busy machine
  // spoilt for one side moves it little.
  constexpr auto roundSpan = std::chrono::seconds(10);
  constexpr int rounds = 9;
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
  const std::string mainId = std::to_string(::getpid());
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  for (auto _ : state) {
    // Each thread's pace over one round, for the bare thread beside it.
    const auto beforePace = threadStats();
    idleFor(roundSpan);
    const auto afterPace = threadStats();
    std::vector<BareBeside> beside;
    for (const auto& [id, stat] : afterPace) {
      const uint64_t sleeps = spentBy(id, beforePace, stat).sleeps;
      if (sleeps == 0) continue;
      const auto interval = std::chrono::milliseconds(
          std::chrono::duration_cast<std::chrono::milliseconds>(roundSpan).count() / static_cast<int64_t>(sleeps));
      beside.push_back({.applicationThread = id, .bare = std::make_unique<BareWakeUps>(interval)});
      const int cpu = lastCpuOf(id);
      pin(id, cpu);
      pin(beside.back().bare->id(), cpu);
    }
    // The readings are taken on a thread of their own, between the rounds,
    // so that reading costs none of the threads measured anything.
    std::vector<std::map<std::string, ThreadStat>> readings;
    std::atomic<bool> measured{false};
    std::string readerId;
    std::thread reader([&] {
      readerId = std::to_string(::gettid());
      auto next = Clock::now();
      for (int round = 0; round <= rounds; ++round) {
        std::this_thread::sleep_until(next);
        readings.push_back(threadStats());
        next += roundSpan;
      }
      measured.store(true);
    });
    desktop.run([&] { return measured.load(); });
    reader.join();
    const double seconds = std::chrono::duration<double>(roundSpan * rounds).count();
    std::map<std::string, const BareBeside*> bareById;
    for (const auto& b : beside) bareById[b.bare->id()] = &b;
    auto roundOf = [&](const std::map<std::string, ThreadStat>& before,
                       const std::map<std::string, ThreadStat>& after) {
      Round round;
      for (const auto& [id, stat] : after) {
        if (id == readerId) continue;
        const ThreadStat used = spentBy(id, before, stat);
        if (const auto bare = bareById.find(id); bare != bareById.end()) {
          ThreadStat& into = bare->second->applicationThread == mainId ? round.bareMain : round.bareOthers;
          into = plus(into, used);
        } else {
          ThreadStat& into = id == mainId ? round.main : round.others;
          into = plus(into, used);
        }
      }
      return round;
    };
    Round total;
    std::vector<double> all, main, others;
    for (std::size_t r = 1; r < readings.size(); ++r) {
      const Round round = roundOf(readings[r - 1], readings[r]);
      addRatio(all, plus(round.main, round.others), plus(round.bareMain, round.bareOthers));
      addRatio(main, round.main, round.bareMain);
      addRatio(others, round.others, round.bareOthers);
      total = {.main = plus(total.main, round.main),
               .others = plus(total.others, round.others),
               .bareMain = plus(total.bareMain, round.bareMain),
               .bareOthers = plus(total.bareOthers, round.bareOthers)};
    }
    for (auto& b : beside) b.bare->stop();
    sched_setaffinity(0, sizeof allowed, &allowed);
    report(state, plus(total.main, total.others), seconds);
    state.counters["main_us_per_wakeup"] = usPerWakeUp(total.main);
    state.counters["others_us_per_wakeup"] = usPerWakeUp(total.others);
    state.counters["bare_us_per_wakeup"] = usPerWakeUp(plus(total.bareMain, total.bareOthers));
    state.counters["bare_main_us_per_wakeup"] = usPerWakeUp(total.bareMain);
    reportSpread(state, "times_bare", all);
    reportSpread(state, "main_times_bare", main);
    reportSpread(state, "others_times_bare", others);
    state.SetIterationTime(seconds);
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
