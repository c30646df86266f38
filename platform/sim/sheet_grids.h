// The simulated spreadsheets' grids: which applications are spreadsheets,
// how many columns each has, and a paste spread over their cells from the
// focused one as a spreadsheet reads a tab-separated block.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/text_app_types.h"

namespace tavilune::platform::sim {

class SheetGrids {
 public:
  // The cell the row and column (both from 0) name: "B2" for 1, 1.
  static std::string cellName(int row, int column);
  // The rows of cells a pasted text fills, each cell unquoted.
  static std::vector<std::vector<std::string>> sheetCells(std::string_view text);

  // The application's fields are a grid of this many columns, in row order.
  void add(int32_t pid, int columns);
  bool isSheet(int32_t pid) const;
  // Fills the spreadsheet's cells from the focused one with `text`.
  void fill(TextApp& app, std::string_view text) const;
  // The cells by row; none when the application is no spreadsheet.
  std::optional<std::vector<std::vector<std::string>>> cells(const TextApp& app) const;

 private:
  // The spreadsheets' columns, by pid.
  std::map<int32_t, int> columns_;
};

}  // namespace tavilune::platform::sim
