// Speed of the first-launch guide: each of its four steps with its pictures
// laid out at the window's width and drawn at 2× (940 pixels wide).
#include <benchmark/benchmark.h>

#include <cmath>

#include "paper/FirstLaunch/first_launch_view.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::paper {
namespace {

const ui::PangoTextMeasurer& guideMeasurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

// The permissions step with its System Settings picture, the step without
// ⌘V, the lesson half done, and the menu-bar step.
FirstLaunchState shownAt(int step) {
  FirstLaunchState state;
  state.step = static_cast<FirstLaunchStep>(step);
  if (state.step == FirstLaunchStep::withoutCommandV) state.deviceControl = PermissionStatus::allowed;
  if (state.step == FirstLaunchStep::tryIt) {
    state.tryIt.flowIsOn = true;
    state.tryIt.copied = 2;
    state.tryIt.pasted = 1;
    state.tryIt.name = TryItState::lines[0];
  }
  return state;
}

void BM_GuideStepRender2x(benchmark::State& state) {
  const FirstLaunchState shown = shownAt(static_cast<int>(state.range(0)));
  const ui::Node content = FirstLaunchView::of(shown, [](const FirstLaunchIntent&) {}, {}, [](const TryItStep::Local&) {});
  const double height =
      std::ceil(ui::sizeThatFits(content, {}, {FirstLaunchView::width, 20000}, guideMeasurer()).height);
  ui::CairoCanvas canvas({FirstLaunchView::width, height}, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(content, {}, {FirstLaunchView::width, height}, guideMeasurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
  state.SetLabel(std::string(stepName(shown.step)));
}
BENCHMARK(BM_GuideStepRender2x)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::paper
