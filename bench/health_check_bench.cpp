// Speed of the health-check window: its content fitted to the sheet's width
// and drawn at 2×, with four rows that do not work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "paper/HealthCheck/health_check_view.h"
#include "paper/Theme/paper.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::paper {
namespace {

const ui::PangoTextMeasurer& healthMeasurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

HealthCheckState fourFailing() {
  HealthCheckState state;
  state.headline = "4 things need you";
  state.lede = "Checked just now. Each row says what it costs and how to fix it.";
  for (int i = 0; i < 4; ++i)
    state.rows.push_back({"row" + std::to_string(i), "Part " + std::to_string(i + 1), "Stopped", false,
                          "This part of Tavilune does not work right now.", "What you lose while it does not.",
                          "What you can do about it, in a line.", "Fix It…"});
  state.fine = "Checked against this Mac's settings; nothing leaves it.";
  return state;
}

// The height the sheet window fits itself to, for a content of about 600 points.
void BM_SheetFit(benchmark::State& state) {
  HealthCheckState shown = fourFailing();
  shown.rows.pop_back();
  const ui::Node content = HealthCheckView::of(shown, [](const HealthCheckIntent&) {});
  const double height =
      ui::sizeThatFits(content, {}, {HealthCheckView::width, 20000}, healthMeasurer()).height;
  for (auto _ : state)
    benchmark::DoNotOptimize(ui::sizeThatFits(content, {}, {HealthCheckView::width, 20000}, healthMeasurer()));
  state.counters["height"] = height;
}
BENCHMARK(BM_SheetFit)->Unit(benchmark::kMicrosecond);

// Four failing rows laid out and drawn at 2× (940 pixels wide).
void BM_HealthCheckRender2x(benchmark::State& state) {
  const ui::Node content = HealthCheckView::of(fourFailing(), [](const HealthCheckIntent&) {});
  const double height =
      std::ceil(ui::sizeThatFits(content, {}, {HealthCheckView::width, 20000}, healthMeasurer()).height);
  ui::CairoCanvas canvas({HealthCheckView::width, height}, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(content, {}, {HealthCheckView::width, height}, healthMeasurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_HealthCheckRender2x)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::paper
