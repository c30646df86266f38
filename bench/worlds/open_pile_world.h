// The open pile as the benchmarks meet it: 500 copies waiting behind the
// bar's panel controller, and the bar's two windows drawn as they are now.
#pragma once

#include <memory>

#include "app/Interface/testing/panels_world.h"
#include "ui/cairo_canvas.h"
#include "ui/text.h"

namespace tavilune::bench {

// The bar's two windows, each drawn into a canvas of its size at 2×.
struct PileWindows {
  void draw(const app::NotifPanelController& panels);

 private:
  struct Drawn {
    std::unique_ptr<ui::CairoCanvas> canvas;
    ui::Size size{};
  };
  static void drawOne(const app::NotifPanelController& panels, const platform::Panel& window, Drawn& drawn);
  Drawn bar_, shadow_;
};

// 500 copies waiting, measured by `measurer`, the first named.
std::unique_ptr<app::testing::PanelsWorld> fiveHundredWaiting(const ui::TextMeasurer& measurer);

}  // namespace tavilune::bench
