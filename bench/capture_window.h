// The window the capture benchmarks read: 2,000 values as an accessibility
// walk meets them.
#pragma once

#include <string>
#include <vector>

#include "kit/Capture/capture_piece.h"

namespace tavilune::kit {

// A page of 1,600 lines of text in two columns, then a table of 100 rows and
// 4 columns, listed in the order an accessibility walk meets them.
inline std::vector<CapturePiece> captureWindowOf2000() {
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

}  // namespace tavilune::kit
