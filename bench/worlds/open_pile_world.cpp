/*
 * Builds a pile of 500 waiting texts behind the panel controller and draws the controller's two
 * windows into offscreen canvases. The canvases stay with the drawer between calls.
 */
#include "bench/worlds/open_pile_world.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tavilune::bench {

void PileWindows::draw(const app::NotifPanelController& panels) {
  drawOne(panels, panels.shadow(), shadow_);
  drawOne(panels, panels.panel(), bar_);
}

void PileWindows::drawOne(const app::NotifPanelController& panels, const platform::Panel& window, Drawn& drawn) {
  const platform::Rect f = window.frame();
  const ui::Size size{f.width, f.height};
  // A canvas is made only on the first draw or when the window's size changed. Otherwise the old
  // one is cleared and reused, so repeated draws don't pay for a new surface.
  if (!drawn.canvas || drawn.size != size) {
    drawn.canvas = std::make_unique<ui::CairoCanvas>(size, 2);
    drawn.size = size;
  } else {
    drawn.canvas->clear();
  }
  panels.drawing(window)(*drawn.canvas, size);
  // Keeps the compiler from dropping the drawing as unused work.
  benchmark::DoNotOptimize(drawn.canvas->surface());
}

std::unique_ptr<app::testing::PanelsWorld> fiveHundredWaiting(const ui::TextMeasurer& measurer) {
  app::AppSettings roomy;
  roomy.maxItems = 500;
  roomy.maxMemoryMB = 500;
  auto w = std::make_unique<app::testing::PanelsWorld>(&measurer, roomy);
  std::vector<std::string> texts;
  for (int i = 1; i <= 500; ++i) texts.push_back("Copy " + std::to_string(i) + " of the pile, waiting its turn");
  w->waitingTexts(texts);
  w->after(1);
  return w;
}

}  // namespace tavilune::bench
