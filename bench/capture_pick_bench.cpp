// How long one pointer move of a capture's drag takes over a window of 2,000
// values: which values the rectangle takes and the copies they make run at
// every move on the main thread, so the goal is well under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Capture/capture_pick.h"

namespace tavilune::kit {
namespace {

// A page of 1,600 lines of text in two columns, then a table of 100 rows and
// 4 columns, listed in the order an accessibility walk meets them.
std::vector<CapturePiece> windowOf2000() {
  std::vector<CapturePiece> values;
  for (int column = 0; column < 2; ++column) {
    for (int line = 0; line < 800; ++line) {
      const int n = static_cast<int>(values.size()) + 1;
      values.emplace_back(CapturePiece::Fields{
          .id = "t" + std::to_string(n),
          .frame = {40.0 + 420 * column, 100.0 + 18 * line, 360, 16},
          .text = "Line " + std::to_string(n) + " of the page, with a sum of " +
                  std::to_string(n * 7) + ".00",
          .block = n,
          .isInPage = true});
    }
  }
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int n = static_cast<int>(values.size()) + 1;
      values.emplace_back(CapturePiece::Fields{
          .id = "t" + std::to_string(n),
          .frame = {900.0 + 120 * column, 100.0 + 20 * row, 110, 18},
          .text = "Cell " + std::to_string(row) + "." + std::to_string(column),
          .cell = CapturePiece::Cell{1, row, column},
          .isInPage = true});
    }
  }
  return values;
}

void BM_PickDrag2000(benchmark::State& state) {
  const std::vector<CapturePiece> values = windowOf2000();
  double copies = 0;
  int move = 0;
  for (auto _ : state) {
    // Each move grows the rectangle a little, as a drag does, over both
    // columns of text and half the table.
    const double grow = move++ % 200;
    const ui::Rect rectangle{20, 90, 1140 + grow, 1400 + 4 * grow};
    const CapturePick::Taken taken = CapturePick::taken(values, rectangle, 0.5, false);
    const Captured captured = CapturePick::copies(taken.values);
    copies = static_cast<double>(captured.copies.size());
    benchmark::DoNotOptimize(captured);
  }
  state.counters["copies"] = copies;
}
BENCHMARK(BM_PickDrag2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
