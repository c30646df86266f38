// The picture reader's steps: drawing a still of a whole 1440 × 900 point
// display at 2× (within 40 ms), making a 600 × 400 point still ready for
// recognition (2400 × 1600 pixels, within 20 ms), and recognising it (within
// 400 ms, and never slower than the recognition tool on the same picture in
// the same run: the counter "toolMs", the tool loading its model each time,
// held to one thread as our engine is); and reading a still the service
// answers far larger than asked.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Services/PictureReader/recognition_picture.h"
#include "app/Services/PictureReader/screen_picture_reader.h"
#include "app/Services/PictureReader/screen_still_taker.h"
#include "app/Services/PictureReader/text_recognizer.h"
#include "platform/sim/desktop.h"
#include "platform/testing/task_answer.h"
#include "ui/screen_still_composer.h"

namespace tavilune::app {
namespace {

// A window of twelve lines of a statement in the interface font.
std::vector<ui::ScreenStillComposer::Window> statementWindow(ui::Rect frame) {
  ui::ScreenStillComposer::Window window{.pid = 1001, .frame = frame};
  for (int i = 0; i < 12; ++i) {
    window.texts.push_back({.frame = {24, 20 + 26.0 * i, frame.width - 48, 26},
                            .text = "Invoice " + std::to_string(2024 + i) + "-0117 due " + std::to_string(10 + i) +
                                    " March, total " + std::to_string(100 * i + 42) + ".50"});
  }
  return {window};
}

platform::ScreenStill stillOf(const platform::sim::Screens& screens, ui::Rect frame) {
  const ui::ScreenStillComposer composer(screens, nullptr, 4242, [frame] { return statementWindow(frame); });
  return composer.compose({.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2},
                          {.display = 1,
                           .source = {frame.x, frame.y, frame.width, frame.height},
                           .width = static_cast<int32_t>(frame.width * 2),
                           .height = static_cast<int32_t>(frame.height * 2)});
}

void BM_StillCompose(benchmark::State& state) {
  platform::sim::Screens screens;
  const ui::ScreenStillComposer composer(screens, nullptr, 4242,
                                         [] { return statementWindow({200, 150, 800, 400}); });
  const platform::StillRequest whole{.display = 1, .source = {0, 0, 1440, 900}, .width = 2880, .height = 1800};
  for (auto _ : state) {
    platform::ScreenStill still = composer.compose({.id = 1, .frame = {0, 0, 1440, 900}, .scale = 2}, whole);
    benchmark::DoNotOptimize(still.pixels.data());
  }
}
BENCHMARK(BM_StillCompose)->Unit(benchmark::kMillisecond);

void BM_Upscale(benchmark::State& state) {
  platform::sim::Screens screens;
  const platform::ScreenStill still = stillOf(screens, {100, 100, 600, 400});
  int width = 0;
  for (auto _ : state) {
    const platform::GreyPicture prepared = RecognitionPicture::of(still);
    width = prepared.width;
    benchmark::DoNotOptimize(prepared.pixels.data());
  }
  state.counters["width"] = width;
}
BENCHMARK(BM_Upscale)->Unit(benchmark::kMillisecond);

// The recognition tool on the prepared picture as a PNG, in milliseconds.
double toolMilliseconds(const platform::GreyPicture& picture) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavilune-recognize-bench.png";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t g = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      row[x] = (g << 16) | (g << 8) | g;
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + file.string() + "' - --oem 1 --psm 3 -l eng --dpi " +
                              std::to_string(picture.pixelsPerInch) + " > /dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const auto took = std::chrono::steady_clock::now() - start;
  std::filesystem::remove(file);
  if (status != 0) return -1;
  return std::chrono::duration<double, std::milli>(took).count();
}

void BM_RecognizeStill600x400(benchmark::State& state) {
  platform::sim::Screens screens;
  const platform::ScreenStill still = stillOf(screens, {100, 100, 600, 400});
  platform::sim::Desktop desktop;
  TextRecognizer recognizer(desktop.executor());
  {
    // The engine is made once, before the first still.
    platform::testing::TaskAnswer<std::vector<RecognizedLine>> warm(desktop.executor(), recognizer.lines(still));
    desktop.runUntilIdle();
  }
  std::size_t lines = 0;
  for (auto _ : state) {
    platform::testing::TaskAnswer<std::vector<RecognizedLine>> answer(desktop.executor(), recognizer.lines(still));
    desktop.runUntilIdle();
    lines = answer.answer() ? answer.answer()->size() : 0;
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["toolMs"] = toolMilliseconds(RecognitionPicture::of(still));
}
BENCHMARK(BM_RecognizeStill600x400)->Unit(benchmark::kMillisecond)->Iterations(5);

// A still service that answers a 10,000 × 10,000 pixel still for a line of
// 560 × 32 points at 2× (1,120 × 64 pixels): the whole read, from the still
// to the pieces, and its longest main-queue turn. The still is cut to what
// was asked where the service answers and every picture is let go off the
// main thread, so the read costs what a line's does.
void BM_ReadAStillFarLargerThanAsked(benchmark::State& state) {
  platform::sim::Desktop desktop;
  desktop.screenStills().setComposer([](const platform::ShareableDisplay&, const platform::StillRequest&) {
    return [] {
      platform::ScreenStill huge{.width = 10000, .height = 10000, .scale = 2};
      huge.pixels.assign(std::size_t{10000} * 10000 * 4, 255);
      return huge;
    };
  });
  kit::Journal journal(100, [&desktop] { return desktop.clock().uptimeNanoseconds(); });
  ScreenStillTaker taker(desktop.screenStills(), desktop.workspace().ownPid());
  TextRecognizer recognizer(desktop.executor());
  ScreenPictureReader reader(taker, recognizer, ScreenAccess([] { return true; }, [] {}), desktop.clock(), journal);
  std::chrono::nanoseconds longest{0};
  for (auto _ : state) {
    desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) { longest = std::max(longest, took); });
    platform::testing::TaskAnswer<PictureRead> answer(desktop.executor(), reader.read({100, 100, 560, 32}));
    desktop.runUntilIdle();
    desktop.executor().timeMainTurns(nullptr);
    if (!answer.answer()) state.SkipWithError("the read did not end");
  }
  state.counters["longest_turn_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK(BM_ReadAStillFarLargerThanAsked)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tavilune::app
