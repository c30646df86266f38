// Speed of the open pile on the screen through the panel controller, 500
// copies waiting: the presenter's pile laid out, the bar's windows and their
// press windows placed, and both windows drawn at 2×. A frame of a pull once
// warm (new_measurer 0), and the first frame after opening with a text
// measurer new to the pile (1: only the measurer is new, the process's font
// map and caches stay warm); draws 0 leaves the drawing out, to tell the
// placement's share from the drawing's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Interface/testing/panels_world.h"
#include "ui/cairo_canvas.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {
namespace open_pile_bench {
namespace {

using Intent = PilePresenterModel::Intent;

// The bar's two windows, drawn as they are now into canvases of their size.
struct Windows {
  void draw(const NotifPanelController& panels) {
    drawOne(panels, panels.shadow(), shadow);
    drawOne(panels, panels.panel(), bar);
  }
  struct Drawn {
    std::unique_ptr<ui::CairoCanvas> canvas;
    ui::Size size{};
  };
  static void drawOne(const NotifPanelController& panels, const platform::Panel& window, Drawn& drawn) {
    const platform::Rect f = window.frame();
    const ui::Size size{f.width, f.height};
    if (!drawn.canvas || drawn.size != size) {
      drawn.canvas = std::make_unique<ui::CairoCanvas>(size, 2);
      drawn.size = size;
    } else {
      drawn.canvas->clear();
    }
    panels.drawing(window)(*drawn.canvas, size);
    benchmark::DoNotOptimize(drawn.canvas->surface());
  }
  Drawn bar, shadow;
};

std::unique_ptr<testing::PanelsWorld> fiveHundred(const ui::TextMeasurer& measurer) {
  AppSettings roomy;
  roomy.maxItems = 500;
  roomy.maxMemoryMB = 500;
  auto w = std::make_unique<testing::PanelsWorld>(&measurer, roomy);
  std::vector<std::string> texts;
  for (int i = 1; i <= 500; ++i) texts.push_back("Copy " + std::to_string(i) + " of the pile, waiting its turn");
  w->waitingTexts(texts);
  w->after(1);
  return w;
}

void BM_OpenPileFrame(benchmark::State& state) {
  static const ui::PangoTextMeasurer warm;
  Windows windows;
  const bool draws = state.range(1) != 0;
  if (state.range(0) == 0) {
    auto w = fiveHundred(warm);
    w->presenter->perform({Intent::Pull{.shown = 0}});
    w->settle();
    windows.draw(*w->panels);
    double travel = 0;
    for (auto _ : state) {
      travel = travel >= 160 ? 8 : travel + 8;
      w->presenter->perform({Intent::Pull{.shown = travel}});
      w->settle();
      if (draws) windows.draw(*w->panels);
    }
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto measurer = std::make_unique<ui::PangoTextMeasurer>();
    auto w = fiveHundred(*measurer);
    state.ResumeTiming();
    w->presenter->perform({Intent::TogglePile{}});
    w->settle();
    if (draws) windows.draw(*w->panels);
    state.PauseTiming();
    w.reset();
    measurer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPileFrame)->ArgNames({"new_measurer", "draws"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace open_pile_bench
}  // namespace tavilune::app
