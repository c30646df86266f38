// Destination Mode's own work on the main thread: planning 20 picked fields
// against 500 waiting copies of 1 MiB (within 1 ms: the copies' bytes are
// shared, never copied), the marks of a rectangle being drawn over 50 fields
// with 500 copies waiting (within 1 ms a pointer move), and one look of the
// window watch at a still window with 20 picked fields (within 0.5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "app/Features/testing/destination_mode_world.h"

namespace tavilune::app {
namespace {

struct BenchWorld : testing::DestinationModeWorld {
  BenchWorld(int fields, int copies, std::size_t bytes) {
    formInFront(fields);
    const std::string text(bytes, 'a');
    for (int i = 0; i < copies; ++i) copy(*app, text + std::to_string(i));
    desktop.runUntilIdle();
    model->handleShortcut();
    desktop.runUntilIdle();
  }
  static ui::Point onField(int n) { return {150, 100.0 + 30 * n + 12}; }
};

void BM_Replan500(benchmark::State& state) {
  BenchWorld w(20, 500, 1 << 20);
  for (int n = 1; n <= 20; ++n) w.overlay->onRelease(kit::RectangleDrag::Click{BenchWorld::onField(n)});
  for (auto _ : state) {
    // Each click takes the last field out or back in and plans again.
    w.overlay->onRelease(kit::RectangleDrag::Click{BenchWorld::onField(20)});
  }
  state.counters["planned"] = static_cast<double>(w.model->look().picked.size());
}
BENCHMARK(BM_Replan500)->Unit(benchmark::kMicrosecond);

void BM_FormDragPreview(benchmark::State& state) {
  BenchWorld w(50, 500, 64);
  double grow = 0;
  for (auto _ : state) {
    grow = grow > 1400 ? 0 : grow + 30;
    w.overlay->onDrag(ui::Rect{100, 100, 300, 200 + grow}, ui::Point{400, 300 + grow});
  }
  state.counters["marks"] = static_cast<double>(w.overlay->shown ? w.overlay->shown->marks.size() : 0);
}
BENCHMARK(BM_FormDragPreview)->Unit(benchmark::kMicrosecond);

void BM_WatchTick(benchmark::State& state) {
  BenchWorld w(20, 20, 64);
  w.overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  for (auto _ : state) w.wait(DestinationModeModel::watchSeconds);
  state.counters["picked"] = static_cast<double>(w.model->look().picked.size());
}
BENCHMARK(BM_WatchTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::app
