// The live application with the Flow on takes in one large copy made by
// another application: the longest single turn the copy gave the main thread
// (from the clipboard's change until its bar and thumbnail settled), for a
// 16 MiB text, a 12-megapixel picture as PNG, TIFF and BMP, and an
// 8000 × 8000 PNG, the largest picture decoded at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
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

Copied copyFor(int64_t which) {
  switch (which) {
    case 0: {
      std::string text;
      const std::string_view line = "Invoice 2041 paid by Dana Reyes, 14 Harbour Road, Portsmouth\n";
      while (text.size() + line.size() <= (std::size_t{16} << 20)) text += line;
      return {"16 MiB text", "public.utf8-plain-text", {text.begin(), text.end()}};
    }
    case 1:
      return {"12 MP PNG", "public.png", platform::sim::pictureData(4000, 3000, PictureFormat::Png)};
    case 2:
      return {"12 MP TIFF", "public.tiff", platform::sim::pictureData(4000, 3000, PictureFormat::Tiff)};
    case 3:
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

void BM_LongestMainTurnForACopy(benchmark::State& state) {
  const Copied copied = copyFor(state.range(0));
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  bench::LiveFlowApp live(desktop);
  const app::scenario::TaviluneApplication& application = live.application();
  const auto idleFor = [&](Clock::duration span) { live.idleFor(span); };
  idleFor(std::chrono::seconds(1));  // the start's own work settles
  std::chrono::nanoseconds longest{0};
  desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) { longest = std::max(longest, took); });
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(copied.bytes);
  double longestMs = 0;
  double takenMs = 0;
  int64_t copies = 0;
  for (auto _ : state) {
    longest = std::chrono::nanoseconds{0};
    const std::size_t before = copyResults(application);
    const auto start = Clock::now();
    desktop.pasteboards().general().copy({platform::sim::OfferedItem().with(copied.type, bytes)});
    desktop.run([&] { return copyResults(application) > before || Clock::now() - start > std::chrono::seconds(20); });
    takenMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    idleFor(std::chrono::milliseconds(500));  // the thumbnail arrives, the bar settles
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(longest).count());
    ++copies;
    state.SetIterationTime(std::chrono::duration<double>(longest).count());
  }
  desktop.executor().timeMainTurns(nullptr);
  live.quit();
  state.counters["longest_turn_ms"] = longestMs;
  state.counters["until_taken_ms"] = takenMs / static_cast<double>(std::max<int64_t>(copies, 1));
  state.counters["copy_MB"] = static_cast<double>(copied.bytes.size()) / 1e6;
  state.SetLabel(copied.name);
}
BENCHMARK(BM_LongestMainTurnForACopy)
    ->ArgName("copy")
    ->DenseRange(0, 4)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
