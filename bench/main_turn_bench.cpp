// The live application with the Flow on takes in one copy made by another
// application once the launch's warm-up has ended: the longest single turn
// the copy gave the main thread, in the main thread's own CPU time (from the
// clipboard's change until its bar, offer and thumbnail settled), for texts
// of 64 KiB, 1 MiB and 2 MiB (the largest read for what it holds), plain and
// tab-separated, a 16 MiB text, a 12-megapixel picture as PNG, JPEG, TIFF
// and BMP, and an 8000 × 8000 PNG, the largest picture decoded at all; within
// 1 ms each. `longest_wall_ms` is the longest turn in real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario/tavilune_application.h"
#include "bench/worlds/live_flow_app.h"
#include "platform/sim/desktop.h"
#include "platform/sim/picture_data.h"

namespace {

using namespace tavilune;
using platform::sim::PictureFormat;
using Clock = std::chrono::steady_clock;

struct Copied {
  const char* name;
  const char* type;
  std::vector<uint8_t> bytes;
};

// A text of whole lines of at most `bytes`.
std::vector<uint8_t> linesOf(std::string_view line, std::size_t bytes, std::string_view first = {}) {
  std::string text(first);
  while (text.size() + line.size() <= bytes) text += line;
  return {text.begin(), text.end()};
}

Copied textCopy(const char* name, std::size_t bytes, bool tabSeparated) {
  const std::vector<uint8_t> text =
      tabSeparated ? linesOf("2041\tDana Reyes\t14 Harbour Road\tPortsmouth\tpaid\n", bytes,
                             "Invoice\tName\tStreet\tTown\tState\n")
                   : linesOf("Invoice 2041 paid by Dana Reyes, 14 Harbour Road, Portsmouth\n", bytes);
  return {name, "public.utf8-plain-text", text};
}

Copied copyFor(int64_t which) {
  constexpr std::size_t kKiB = 1024;
  constexpr std::size_t kMiB = kKiB << 10;
  switch (which) {
    case 0: return textCopy("64 KiB text", 64 * kKiB, false);
    case 1: return textCopy("1 MiB text", kMiB, false);
    case 2: return textCopy("2 MiB text", 2 * kMiB, false);
    case 3: return textCopy("64 KiB tab-separated", 64 * kKiB, true);
    case 4: return textCopy("1 MiB tab-separated", kMiB, true);
    case 5: return textCopy("2 MiB tab-separated", 2 * kMiB, true);
    case 6: return textCopy("16 MiB text", 16 * kMiB, false);
    case 7:
      return {"12 MP PNG", "public.png", platform::sim::pictureData(4000, 3000, PictureFormat::Png)};
    case 8:
      return {"12 MP JPEG", "public.jpeg", platform::sim::pictureData(4000, 3000, PictureFormat::Jpeg)};
    case 9:
      return {"12 MP TIFF", "public.tiff", platform::sim::pictureData(4000, 3000, PictureFormat::Tiff)};
    case 10:
      return {"12 MP BMP", "public.bmp", platform::sim::pictureData(4000, 3000, PictureFormat::Bmp)};
    default:
      return {"8000 x 8000 PNG", "public.png", platform::sim::pictureData(8000, 8000, PictureFormat::Png)};
  }
}

std::size_t copyResults(const app::scenario::TaviluneApplication& application) {
  const auto events = application.journal().tail(4000);
  return static_cast<std::size_t>(std::count_if(
      events.begin(), events.end(), [](const auto& event) { return event.kind == "copy.result"; }));
}

// Runs the desktop until a whole second passes with no main-thread turn over
// half a millisecond of CPU: the launch's warm-up has ended. Answers the
// seconds it took, at most 30.
double untilWarmedUp(platform::sim::Desktop& desktop, bench::LiveFlowApp& live) {
  const auto start = Clock::now();
  std::chrono::nanoseconds longest{0};
  desktop.executor().timeMainTurnsOnCpu([&](std::chrono::nanoseconds cpu) { longest = std::max(longest, cpu); });
  do {
    longest = std::chrono::nanoseconds{0};
    live.idleFor(std::chrono::seconds(1));
  } while (longest > std::chrono::microseconds(500) && Clock::now() - start < std::chrono::seconds(30));
  desktop.executor().timeMainTurnsOnCpu(nullptr);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LongestMainTurnForACopy(benchmark::State& state) {
  const Copied copied = copyFor(state.range(0));
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  bench::LiveFlowApp live(desktop);
  const app::scenario::TaviluneApplication& application = live.application();
  const double warmUpS = untilWarmedUp(desktop, live);
  std::chrono::nanoseconds longestCpu{0};
  std::chrono::nanoseconds longestWall{0};
  desktop.executor().timeMainTurnsOnCpu([&](std::chrono::nanoseconds cpu) { longestCpu = std::max(longestCpu, cpu); });
  desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) { longestWall = std::max(longestWall, took); });
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(copied.bytes);
  double longestCpuMs = 0;
  double longestWallMs = 0;
  double takenMs = 0;
  int64_t copies = 0;
  for (auto _ : state) {
    longestCpu = std::chrono::nanoseconds{0};
    longestWall = std::chrono::nanoseconds{0};
    const std::size_t before = copyResults(application);
    const auto start = Clock::now();
    desktop.pasteboards().general().copy({platform::sim::OfferedItem().with(copied.type, bytes)});
    desktop.run([&] { return copyResults(application) > before || Clock::now() - start > std::chrono::seconds(20); });
    takenMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    live.idleFor(std::chrono::milliseconds(500));  // the thumbnail arrives, the bar settles
    longestCpuMs = std::max(longestCpuMs, std::chrono::duration<double, std::milli>(longestCpu).count());
    longestWallMs = std::max(longestWallMs, std::chrono::duration<double, std::milli>(longestWall).count());
    ++copies;
    state.SetIterationTime(std::chrono::duration<double>(longestCpu).count());
  }
  desktop.executor().timeMainTurnsOnCpu(nullptr);
  desktop.executor().timeMainTurns(nullptr);
  live.quit();
  state.counters["longest_turn_ms"] = longestCpuMs;
  state.counters["longest_wall_ms"] = longestWallMs;
  state.counters["until_taken_ms"] = takenMs / static_cast<double>(std::max<int64_t>(copies, 1));
  state.counters["warm_up_s"] = warmUpS;
  state.counters["copy_MB"] = static_cast<double>(copied.bytes.size()) / 1e6;
  state.SetLabel(copied.name);
}
BENCHMARK(BM_LongestMainTurnForACopy)
    ->ArgName("copy")
    ->DenseRange(0, 11)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
