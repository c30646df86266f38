// A new image copy's thumbnail: what the main thread spends on it (asking
// for it, which starts its decoding elsewhere, and taking the picture in
// when it arrives) and how long after the copy its picture arrives on the
// main queue, for a 4000 × 3000 photo-like JPEG,
// without and with the preview cameras embed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/Features/entry_thumbnails.h"
#include "platform/sim/desktop.h"
#include "platform/sim/picture_data.h"

namespace tavilune::app {
namespace {

using Clock = std::chrono::steady_clock;

const std::vector<uint8_t>& photo() {
  static const std::vector<uint8_t> data = platform::sim::photoLikeData(4000, 3000);
  return data;
}

const std::vector<uint8_t>& photoWithPreview() {
  static const std::vector<uint8_t> data =
      platform::sim::withExif(photo(), 1, platform::sim::photoLikeData(160, 120));
  return data;
}

void BM_Thumbnail(benchmark::State& state) {
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live);
  const std::vector<uint8_t>& jpeg = state.range(0) == 1 ? photoWithPreview() : photo();
  const std::vector<core::RepresentationData> copy = {
      {.type_identifier = "public.jpeg", .data = jpeg, .appended = {}}};
  EntryThumbnails thumbnails({.representations = [&](const std::string&) { return copy; },
                              .images = desktop.imageSource(),
                              .types = desktop.uniformTypes(),
                              .icons = desktop.icons(),
                              .files = desktop.fileProbe(),
                              .executor = desktop.executor()});
  std::string arrived;
  thumbnails.whenArrived([&](const std::string& id) { arrived = id; });
  core::EntryView entry;
  entry.kind = "image";
  int64_t copies = 0;
  double mainSeconds = 0;
  // The whole process's CPU, the decoding thread's included: the wait's wall
  // time also counts what other work on a busy machine took.
  const auto processCpu = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  };
  const double cpuBefore = processCpu();
  // Every main-queue turn while the picture is awaited: only the arrival
  // runs there.
  double arrivalSeconds = 0;
  desktop.executor().timeMainTurns(
      [&](std::chrono::nanoseconds took) { arrivalSeconds += std::chrono::duration<double>(took).count(); });
  for (auto _ : state) {
    entry.id = std::to_string(copies++);  // a copy not yet shown: a cache miss
    const Clock::time_point asked = Clock::now();
    const EntryThumbnails::Picture cap = thumbnails.image(entry);
    mainSeconds += std::chrono::duration<double>(Clock::now() - asked).count();
    benchmark::DoNotOptimize(cap);
    desktop.run([&] { return arrived == entry.id; });
    if (!thumbnails.image(entry)) state.SkipWithError("the photo gave no thumbnail");
  }
  desktop.executor().timeMainTurns(nullptr);
  const auto perCopy = [&](double seconds) { return seconds * 1e3 / static_cast<double>(copies); };
  state.counters["photo_MB"] = static_cast<double>(jpeg.size()) / 1e6;
  state.counters["main_ms"] = perCopy(mainSeconds + arrivalSeconds);
  state.counters["arrival_main_ms"] = perCopy(arrivalSeconds);
  state.counters["cpu_ms"] =
      benchmark::Counter((processCpu() - cpuBefore) * 1e3 / static_cast<double>(copies));
}
// The time per iteration is the wait from the copy to its thumbnail.
BENCHMARK(BM_Thumbnail)->ArgName("preview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavilune::app
