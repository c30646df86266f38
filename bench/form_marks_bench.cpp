// Speed of Destination Mode's overlay: twenty field marks with their tags,
// writings and the lasso drawn on a whole screen's panel at 2×, and a scene
// of twenty marks moved into the drawing panel without drawing.
#include <benchmark/benchmark.h>

#include "app/Interface/destination_overlay.h"
#include "bench/screen_panel_frames.h"
#include "kit/Destination/form_marks_view.h"
#include "platform/sim/desktop.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace form_marks_bench {
namespace {

// Two columns of ten fields, each in another state, every other one pointed.
std::vector<FormMark> twentyMarks() {
  std::vector<FormMark> marks;
  for (int i = 0; i < 20; ++i) {
    // Even i goes left at x 120, odd i right at x 760, and each pair shares a row: i = 7 lands at
    // x 760, y 80 + 76 * 3 = 308. The last row ends at 764 + 28 = 792, so the marks stay inside
    // the window frame both benchmarks pass, which reaches down to 840.
    const ui::Rect frame{120.0 + 640 * (i % 2), 80.0 + 76 * (i / 2), 420, 28};
    FormMark mark{.id = "f" + std::to_string(i + 1), .frame = frame, .legend = FormMark::Number{i + 1}};
    // Even i is also the left column, so the pointed marks are that whole column.
    mark.isPointed = i % 2 == 0;
    // Five kinds take turns, four marks each. As 5 is odd, each kind comes up both pointed and
    // not: the first at i = 0 and 10 pointed, at 5 and 15 not.
    switch (i % 5) {
      case 0:
        mark.writing = "Ada Lovelace " + std::to_string(i);
        mark.pairing = FormMark::Pairing::order(i + 1, i + 1);
        break;
      case 1:
        mark.writing = "1234.50";
        mark.was = "1 234,50 €";
        mark.pairing = FormMark::Pairing::label("Amount");
        break;
      case 2: mark.state = FormMark::Sent{"It reads 1000-1."}; break;
      case 3: mark.state = FormMark::NotReached{"The window moved."}; break;
      case 4: mark.state = FormMark::ForYou{"A password field."}; break;
    }
    marks.push_back(std::move(mark));
  }
  return marks;
}

void BM_FormMarksRender2x(benchmark::State& state) {
  // The point is the rectangle's bottom right corner, 110 + 600 and 70 + 400; move them together.
  const FormMarksView marks(twentyMarks(),
                            RectangleLasso{{100, 60, 1240, 780}, ui::Rect{110, 70, 600, 400}, ui::Point{710, 470}},
                            ui::Rect{100, 60, 1240, 780});
  drawScreenPanelFrames(state, ui::view(marks), {1440, 900});
}
// CPU time is summed over the process's threads, while wall time decides how many iterations run.
BENCHMARK(BM_FormMarksRender2x)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_OverlayShow(benchmark::State& state) {
  platform::sim::Desktop desktop;
  app::PaperPreferences preferences{desktop.defaults()};
  const ui::FakeTextMeasurer measurer;
  app::DestinationOverlay overlay({.windows = desktop.windowServer(),
                                   .screens = desktop.screens(),
                                   .executor = desktop.executor(),
                                   .mouse = desktop.pointer(),
                                   .preferences = preferences,
                                   .appearance = desktop.appearance(),
                                   .measurer = measurer});
  const FormScene scene{.windowFrame = {100, 60, 1240, 780}, .marks = twentyMarks(), .isPicking = true,
                        .rectangle = ui::Rect{110, 70, 600, 400}, .corner = ui::Point{710, 470}};
  // Shown once before the timing, so the loop measures handing the same scene to an overlay that
  // already has it, not the first showing.
  overlay.show(scene);
  for (auto _ : state) {
    overlay.show(scene);
    benchmark::DoNotOptimize(overlay.host().marks.data());
  }
}
BENCHMARK(BM_OverlayShow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace form_marks_bench
}  // namespace tavilune::kit
