// Capture's main-thread work per drag event and per frame of its marks: one
// drag event over a window of 2,000 values (what the rectangle takes, the
// copies they make, the marks and the scene shown on the overlay) within
// 2 ms, and forty marks with their caps, the lasso and the corners drawn on
// a whole screen's panel at 2× within 16 ms.
#include <benchmark/benchmark.h>

#include "app/Features/testing/capture_world.h"
#include "app/Interface/capture_overlay.h"
#include "bench/capture_window.h"
#include "bench/screen_panel_frames.h"
#include "kit/Capture/capture_marks_view.h"

namespace tavilune::app {
namespace capture_drag_bench {
namespace {

void BM_CaptureDragMove(benchmark::State& state) {
  testing::CaptureWorld world;
  world.reader->front = kit::FormWindow{.appName = "Ledger", .bundleID = "com.example.ledger", .processID = 7,
                                        .frame = {0, 40, 1440, 2200}};
  world.reader->windowFrame = world.reader->front->frame;
  world.reader->pieces_ = kit::captureWindowOf2000();
  world.start();
  PaperPreferences preferences(world.desktop.defaults());
  CaptureOverlay overlay({.windows = world.desktop.windowServer(),
                          .screens = world.desktop.screens(),
                          .preferences = preferences,
                          .appearance = world.desktop.appearance(),
                          .measurer = world.measurer});
  int move = 0;
  double marks = 0;
  for (auto _ : state) {
    // Each move grows the rectangle a little, as a drag does.
    const double grow = move++ % 200;
    const ui::Rect rectangle{20, 90, 1140 + grow, 1400 + 4 * grow};
    world.overlay->onDrag(rectangle, {rectangle.maxX(), rectangle.maxY()});
    overlay.show(*world.overlay->shown);
    marks = static_cast<double>(overlay.host().marks.size());
    benchmark::DoNotOptimize(overlay.host());
  }
  state.counters["marks"] = marks;
}
BENCHMARK(BM_CaptureDragMove)->Unit(benchmark::kMicrosecond);

void BM_CaptureMarksRender2x(benchmark::State& state) {
  kit::CaptureMarksView marks{.lasso = kit::RectangleLasso{{100, 60, 1240, 780}, ui::Rect{110, 70, 1000, 700},
                                                           ui::Point{1110, 770}},
                              .reading = ui::Rect{100, 60, 1240, 780}};
  for (int i = 0; i < 40; ++i) {
    marks.marks.push_back({.id = "v" + std::to_string(i + 1),
                           .frame = {180.0 + 560 * (i % 2), 80.0 + 34 * (i / 2), 420, 18},
                           .number = i + 1});
  }
  drawScreenPanelFrames(state, ui::view(marks), {1440, 900});
}
BENCHMARK(BM_CaptureMarksRender2x)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace capture_drag_bench
}  // namespace tavilune::app
