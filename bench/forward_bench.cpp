// Fill Forward with 500 copies waiting: the chooser made at each change of
// the Flow, the chooser's two slots laid out, its head and an 18-cell land
// drawn at 2×, and the one-paste block of 500 cells of 1 KiB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/forward_layout.h"
#include "kit/Interface/forward_chooser_view.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

// Shared by the chooser, slot and sheet-text benchmarks; the render benchmark uses its own 18
// cells, so changing this leaves its figure alone.
constexpr int kWaiting = 500;

// Numbers run from 1 to n, so cells(3) gives "copy 1", "copy 2" and "copy 3"; zero or less gives
// an empty list.
std::vector<ForwardChooser::Cell> cells(int n) {
  std::vector<ForwardChooser::Cell> made;
  for (int i = 1; i <= n; ++i) made.push_back({i, "copy " + std::to_string(i)});
  return made;
}

// The 500 cells are built before the loop, so their string building stays out of the time.
void BM_MakeChooser500(benchmark::State& state) {
  const auto waiting = cells(kWaiting);
  for (auto _ : state) {
    auto chooser = ForwardChooser::make(waiting, FillDirection::grid, 4, 3, ForwardTarget::sheet,
                                        std::nullopt);
    // Asked inside the loop, so its cost counts with the making.
    benchmark::DoNotOptimize(chooser.how());
    benchmark::DoNotOptimize(chooser);
  }
}
BENCHMARK(BM_MakeChooser500)->Unit(benchmark::kMicrosecond);

void BM_ForwardSlots(benchmark::State& state) {
  const ui::PangoTextMeasurer pango;
  const auto chooser = ForwardChooser::make(cells(kWaiting), FillDirection::grid, 4, 0,
                                            ForwardTarget::sheet, std::nullopt);
  for (auto _ : state) {
    auto made = ForwardLayout::slots(chooser, true, 0, 420, 44, ForwardLayout::spec, pango);
    benchmark::DoNotOptimize(made);
  }
}
BENCHMARK(BM_ForwardSlots)->Unit(benchmark::kMicrosecond);

void BM_ForwardPiecesRender2x(benchmark::State& state) {
  const ui::PangoTextMeasurer pango;
  const auto chooser = ForwardChooser::make(cells(18), FillDirection::grid, 6, 0,
                                            ForwardTarget::sheet, std::nullopt);
  const auto made = ForwardLayout::slots(chooser, true, 0, 420, 44, ForwardLayout::spec, pango);
  // The layout must give at least two slots, the land first and the head second: the indexes are
  // not checked.
  const ForwardPieceView land{made.slots[0], chooser, ForwardPart::land};
  const ForwardPieceView head{made.slots[1], chooser, ForwardPart::head};
  for (auto _ : state) {
    for (const auto* piece : {&head, &land}) {
      const ui::Size size = piece->slot.frame.size();
      // Each piece gets a fresh canvas of its own slot's size, so one iteration's time covers
      // making two canvases as well as laying out and drawing both pieces.
      ui::CairoCanvas canvas(size, 2);
      ui::draw(ui::layout(ui::view(*piece), {}, size, pango), canvas);
      benchmark::DoNotOptimize(canvas);
    }
  }
}
BENCHMARK(BM_ForwardPiecesRender2x)->Unit(benchmark::kMillisecond);

void BM_SheetText500(benchmark::State& state) {
  std::vector<std::string> values;
  for (int i = 0; i < kWaiting; ++i) {
    std::string value(1024, 'a' + static_cast<char>(i % 26));
    // Puts a quote mark in the middle of 72 of the 500 values (0, 7, … 497); the rest are one
    // letter repeated.
    if (i % 7 == 0) value[512] = '"';
    values.push_back(std::move(value));
  }
  for (auto _ : state) {
    auto block = ForwardSheet::text(values, 4);
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_SheetText500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
