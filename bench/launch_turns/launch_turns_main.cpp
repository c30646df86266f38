// A launch of the live application for the launch benchmark, which starts
// this once an iteration: `tavilune_launch_turns SECONDS` launches with the
// Flow set to come on at launch (the bar takes the fonts over at once),
// copies nothing, and prints one line for the main thread's turns in the
// first SECONDS after the start, each figure the main thread's CPU then its
// wall time: the longest turn's milliseconds, how many turns took over 1 ms,
// then the same four from the Flow coming on (after the models were made and
// the Flow turned on). With `--each`, every turn over 1 ms follows on a line
// of its own: seconds since the start, CPU and wall milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/worlds/live_flow_app.h"
#include "platform/sim/desktop.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(std::chrono::nanoseconds span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The longest turn and the turns over 1 ms of a span.
struct Turns {
  double longestMs = 0;
  int overOneMs = 0;
  void add(double ms) {
    longestMs = std::max(longestMs, ms);
    overOneMs += ms > 1 ? 1 : 0;
  }
};

struct LongTurn {
  double at = 0;
  double cpuMs = 0;
  double wallMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tavilune;
  const double seconds = argc >= 2 ? std::atof(argv[1]) : 0;
  const bool each = argc == 3 && std::strcmp(argv[2], "--each") == 0;
  if (seconds <= 0 || argc > 3 || (argc == 3 && !each)) {
    std::fprintf(stderr, "usage: %s SECONDS [--each]\n", argv[0]);
    return 2;
  }
  const auto start = Clock::now();
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  Turns cpu, wall, cpuAfterFlowOn, wallAfterFlowOn;
  std::vector<LongTurn> longTurns;
  bool flowOn = false;
  // Both are told after each turn, the wall time first.
  double lastWallMs = 0;
  desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) {
    lastWallMs = millisecondsOf(took);
    wall.add(lastWallMs);
    if (flowOn) wallAfterFlowOn.add(lastWallMs);
  });
  desktop.executor().timeMainTurnsOnCpu([&](std::chrono::nanoseconds took) {
    const double ms = millisecondsOf(took);
    cpu.add(ms);
    if (flowOn) cpuAfterFlowOn.add(ms);
    if (each && (ms > 1 || lastWallMs > 1))
      longTurns.push_back(
          {std::chrono::duration<double>(Clock::now() - start).count(), ms, lastWallMs});
  });
  bench::LiveFlowApp live(desktop);
  flowOn = true;
  live.idleFor(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)) -
               (Clock::now() - start));
  desktop.executor().timeMainTurns(nullptr);
  desktop.executor().timeMainTurnsOnCpu(nullptr);
  live.quit();
  std::printf("%.3f %d %.3f %d %.3f %d %.3f %d\n", cpu.longestMs, cpu.overOneMs, wall.longestMs,
              wall.overOneMs, cpuAfterFlowOn.longestMs, cpuAfterFlowOn.overOneMs,
              wallAfterFlowOn.longestMs, wallAfterFlowOn.overOneMs);
  for (const LongTurn& turn : longTurns)
    std::printf("%.3f %.3f %.3f\n", turn.at, turn.cpuMs, turn.wallMs);
  return 0;
}
