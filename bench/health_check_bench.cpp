// Speed of the health-check window: its content fitted to the sheet's width
// and drawn at 2×, with four rows that do not work: the clipboard, the key
// tap, a shortcut and the permissions.
#include <benchmark/benchmark.h>

#include <cmath>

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
  state.rows = {
      {"clipboard", "Clipboard", "Not watched", false, "Flow is on, and Tavilune is not watching the clipboard.",
       "Until it does, your copies do not join the Flow.", "Turn Flow off, then on again.", std::nullopt},
      {"tap", "Key tap", "Stopped", false, "Tavilune’s key tap is not running.",
       "Until it runs, ⌘V stays with macOS.", "Quit Tavilune and open it again.", std::nullopt},
      {"keys", "Shortcuts", "1 taken", false, "Another application holds ⌥⇧⌘F.",
       "That shortcut does nothing in Tavilune.", "Record another key for turning Flow on.", "Open Shortcuts…"},
      {"permissions", "Permissions", "2 missing", false, "Tavilune cannot read keys or paste.",
       "Nothing is pasted.", "Allow both in the guide.", "Check Permissions…"},
  };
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
