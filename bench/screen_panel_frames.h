// Draws an overlay's whole content on a screen-sized panel at 2×, once to
// warm the measurer and the kept pictures, then once per benchmark turn.
#pragma once

#include <benchmark/benchmark.h>

#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/node.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune {

inline void drawScreenPanelFrames(benchmark::State& state, const ui::Node& content, ui::Size size) {
  static const ui::PangoTextMeasurer measurer;
  ui::CairoCanvas canvas(size, 2);
  const ui::Environment env;
  auto frame = [&] {
    canvas.clear();
    ui::draw(ui::layout(content, env, size, measurer), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  };
  frame();
  for (auto _ : state) frame();
}

}  // namespace tavilune
