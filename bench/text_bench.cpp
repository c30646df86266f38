// Speed of text from outside: one word of a megabyte with no break in it, a
// name or identifier as a damaged record may hold, laid out and drawn in a
// label of two lines by a fresh measurer and canvas each time (within 50 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::ui {
namespace {

void BM_UnbreakableWordLayout(benchmark::State& state) {
  const std::string word(1'000'000, 'W');
  const Node label = Text(TextRun{word, 13}, 2).frame(240, std::nullopt);
  for (auto _ : state) {
    const PangoTextMeasurer measurer;
    const LaidOut laid = layout(label, {}, {240, 100}, measurer);
    CairoCanvas canvas({240, 100}, 2);
    draw(laid, canvas);
    benchmark::DoNotOptimize(laid.frame);
  }
}
BENCHMARK(BM_UnbreakableWordLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavilune::ui
