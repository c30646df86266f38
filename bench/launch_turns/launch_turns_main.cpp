// A launch of the live application for the launch benchmark, which starts
// this once an iteration: `tavilune_launch_turns SECONDS` launches with the
// Flow set to come on at launch (the bar takes the fonts over at once),
// copies nothing, and prints, for the main thread's turns (their CPU) in the
// first SECONDS after the start: the longest one's milliseconds and how many
// took over 1 ms, then the same two from the Flow coming on (after the
// models were made and the Flow turned on).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <ctime>

#include "bench/worlds/live_flow_app.h"
#include "platform/sim/desktop.h"

namespace {

double threadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavilune;
  const double seconds = argc == 2 ? std::atof(argv[1]) : 0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  struct Turns {
    double longestMs = 0;
    int overOneMs = 0;
    void add(double ms) {
      longestMs = std::max(longestMs, ms);
      overOneMs += ms > 1 ? 1 : 0;
    }
  };
  Turns all, afterFlowOn;
  bool flowOn = false;
  // The executor tells a turn's wall time after it; the thread's CPU since
  // the last turn ended holds the turn's and the little between them, so the
  // lesser of the two is the turn's CPU, or just above it.
  double lastCpuNs = threadCpuNanoseconds();
  desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) {
    const double nowNs = threadCpuNanoseconds();
    const double cpuMs = std::min(nowNs - lastCpuNs, static_cast<double>(took.count())) / 1e6;
    lastCpuNs = nowNs;
    all.add(cpuMs);
    if (flowOn) afterFlowOn.add(cpuMs);
  });
  bench::LiveFlowApp live(desktop);
  flowOn = true;
  live.idleFor(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)) -
               (std::chrono::steady_clock::now() - start));
  desktop.executor().timeMainTurns(nullptr);
  live.quit();
  std::printf("%.3f %d %.3f %d\n", all.longestMs, all.overOneMs, afterFlowOn.longestMs, afterFlowOn.overOneMs);
  return 0;
}
