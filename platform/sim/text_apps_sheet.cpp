// The simulated spreadsheet: a grid of cells that are the application's
// fields in row order, and a paste that spreads over them from the focused
// cell as a spreadsheet reads a tab-separated block.
#include <algorithm>

#include "platform/sim/text_apps.h"

namespace tavilune::platform::sim {

namespace {

// One of the identifiers the application knows as a spreadsheet's.
constexpr std::string_view kSheetBundleID = "com.microsoft.Excel";
constexpr double kCellWidth = 80, kCellHeight = 22, kLeading = 40, kTop = 30;

}  // namespace

std::string TextApps::cellName(int row, int column) { return SheetGrids::cellName(row, column); }

bool TextApps::launchSheet(const std::string& name, int rows, int columns) {
  if (rows < 1 || columns < 1) return false;
  Window window{.title = name,
                .frame = {100, 100, kLeading + columns * kCellWidth + 20, kTop + rows * kCellHeight + 20},
                .elements = {}};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      window.elements.push_back(FormElement{
          .role = "AXCell",
          .frame = {kLeading + c * kCellWidth, kTop + r * kCellHeight, kCellWidth, kCellHeight},
          .field = cellName(r, c),
          .text = std::string()});
    }
  }
  if (!launch(Form{.name = name, .bundleID = std::string(kSheetBundleID), .windows = {std::move(window)}})) {
    return false;
  }
  std::lock_guard guard(lock_);
  if (App* app = findLocked(name)) sheets_.add(app->pid, columns);
  return true;
}

std::vector<std::vector<std::string>> TextApps::sheetCells(std::string_view text) {
  return SheetGrids::sheetCells(text);
}

bool TextApps::keepFocusOnTab(std::string_view name, std::string_view field) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app) return false;
  const bool found = std::any_of(app->fields.begin(), app->fields.end(), [&](const Field& f) { return f.name == field; });
  if (found) tabStays_.insert({app->pid, std::string(field)});
  return found;
}

std::optional<std::vector<std::vector<std::string>>> TextApps::cells(std::string_view name) const {
  std::lock_guard guard(lock_);
  const auto app = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
  if (app == apps_.end()) return std::nullopt;
  return sheets_.cells(*app);
}

}  // namespace tavilune::platform::sim
