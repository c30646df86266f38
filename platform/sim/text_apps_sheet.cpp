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

std::string TextApps::cellName(int row, int column) {
  std::string letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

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
  if (App* app = findLocked(name)) sheetColumns_[app->pid] = columns;
  return true;
}

std::vector<std::vector<std::string>> TextApps::sheetCells(std::string_view text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  bool quoted = false;
  bool started = false;  // the cell has taken a character, or its opening quote
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && !started) {
      quoted = started = true;
    } else if (c == '\t') {
      rows.back().push_back(std::move(cell));
      cell.clear();
      started = false;
    } else if (c == '\n') {
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      rows.back().push_back(std::move(cell));
      cell.clear();
      started = false;
      rows.emplace_back();
    } else {
      cell += c;
      started = true;
    }
  }
  rows.back().push_back(std::move(cell));
  return rows;
}

void TextApps::fillCellsLocked(App& app, std::string_view text) {
  const auto columns = sheetColumns_.find(app.pid);
  if (columns == sheetColumns_.end() || !app.focused) return;
  const std::size_t width = static_cast<std::size_t>(columns->second);
  const std::size_t row0 = *app.focused / width;
  const std::size_t column0 = *app.focused % width;
  const auto rows = sheetCells(text);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && column0 + c < width; ++c) {
      const std::size_t at = (row0 + r) * width + column0 + c;
      if (at >= app.fields.size()) break;
      Field& field = app.fields[at];
      field.text = rows[r][c];
      // The caret after the cell's text, counted in UTF-16 units.
      field.selectionLocation = 0;
      for (unsigned char byte : field.text) {
        if ((byte & 0xC0) != 0x80) field.selectionLocation += byte >= 0xF0 ? 2 : 1;
      }
      field.selectionLength = 0;
    }
  }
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
  const auto columns = sheetColumns_.find(app->pid);
  if (columns == sheetColumns_.end()) return std::nullopt;
  std::vector<std::vector<std::string>> grid;
  for (std::size_t i = 0; i < app->fields.size(); ++i) {
    if (i % static_cast<std::size_t>(columns->second) == 0) grid.emplace_back();
    grid.back().push_back(app->fields[i].text);
  }
  return grid;
}

}  // namespace tavilune::platform::sim
