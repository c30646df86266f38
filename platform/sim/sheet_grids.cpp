// The simulated spreadsheets' grids: cells named by column letter and row
// number, and a pasted block read as a spreadsheet reads it.
#include "platform/sim/sheet_grids.h"

namespace tavilune::platform::sim {

// Splits pasted text into cells and lays them over an application's fields, which count as a grid
// in row order. columns_ maps a pid to its grid's width, so add has to run for a pid before fill
// or cells treats it as a sheet. fill takes its rows from sheetCells, which knows nothing of
// widths, and writes from the focused field on; cells reads the same layout back. Column letters
// are base 26 without a zero digit: column 26 starts at c = 27, gives A, then A again from c = 1,
// so AA.
std::string SheetGrids::cellName(int row, int column) {
  std::string letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

std::vector<std::vector<std::string>> SheetGrids::sheetCells(std::string_view text) {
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
      // A moved-from string has an unspecified value, so it is cleared before the next cell.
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

void SheetGrids::add(int32_t pid, int columns) { columns_[pid] = columns; }

bool SheetGrids::isSheet(int32_t pid) const { return columns_.contains(pid); }

void SheetGrids::fill(TextApp& app, std::string_view text) const {
  const auto columns = columns_.find(app.pid);
  if (columns == columns_.end() || !app.focused) return;
  const std::size_t width = static_cast<std::size_t>(columns->second);
  const std::size_t row0 = *app.focused / width;
  const std::size_t column0 = *app.focused % width;
  const auto rows = sheetCells(text);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Cells past the right edge are dropped, not wrapped to the next row. With width 3 and field 4
    // focused, the block starts at row 1, column 1, and its third column is left out.
    for (std::size_t c = 0; c < rows[r].size() && column0 + c < width; ++c) {
      const std::size_t at = (row0 + r) * width + column0 + c;
      if (at >= app.fields.size()) break;
      TextAppField& field = app.fields[at];
      field.text = rows[r][c];
      // The caret after the cell's text, counted in UTF-16 units.
      field.selectionLocation = 0;
      for (unsigned char byte : field.text) {
        // UTF-8 continuation bytes count nothing, and a lead byte from 0xF0 counts 2 for its
        // surrogate pair.
        if ((byte & 0xC0) != 0x80) field.selectionLocation += byte >= 0xF0 ? 2 : 1;
      }
      field.selectionLength = 0;
    }
  }
}

std::optional<std::vector<std::vector<std::string>>> SheetGrids::cells(const TextApp& app) const {
  const auto columns = columns_.find(app.pid);
  if (columns == columns_.end()) return std::nullopt;
  std::vector<std::vector<std::string>> grid;
  for (std::size_t i = 0; i < app.fields.size(); ++i) {
    if (i % static_cast<std::size_t>(columns->second) == 0) grid.emplace_back();
    grid.back().push_back(app.fields[i].text);
  }
  return grid;
}

}  // namespace tavilune::platform::sim
