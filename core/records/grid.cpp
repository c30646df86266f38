// Reading a text as a grid: tab-separated rows (ragged rows filled up), or a
// strict rectangle of comma- or semicolon-separated cells.
#include "core/records/grid.h"

#include <algorithm>
#include <string>

#include "core/records/cell_text.h"

namespace tavilune::core::records {
namespace {

// Lines whose only content follows a tab at their end are indented text, not
// a grid.
bool has_inner_content(RowView row) {
  return std::any_of(row.begin(), row.end() - (row.empty() ? 0 : 1),
                     [](std::string_view cell) { return !is_blank(cell); });
}

// Tab rows may be ragged; some row must hold content before its last cell.
std::optional<std::size_t> tab_grid(std::string_view text, GridSink& sink) {
  std::size_t rows = 0;
  std::size_t width = 0;
  bool inner = false;
  for_each_row(text, '\t', false, [&](RowView row) {
    ++rows;
    width = std::max(width, row.size());
    inner = inner || has_inner_content(row);
    sink.add(row);
    return true;
  });
  if (!inner || rows < 2 || width < 2) return std::nullopt;
  return width;
}

// Comma and semicolon rows must be a rectangle at least 2 cells wide; the
// reading stops at the first row that is not.
std::optional<std::size_t> rectangle(std::string_view text, char separator, GridSink& sink) {
  std::size_t rows = 0;
  std::size_t width = 0;
  bool fits = true;
  for_each_row(text, separator, true, [&](RowView row) {
    fits = row.size() >= 2 && (rows == 0 || row.size() == width);
    if (!fits) return false;
    ++rows;
    width = row.size();
    sink.add(row);
    return true;
  });
  if (!fits || rows < 2) return std::nullopt;
  return width;
}

// Keeps every row, for the callers that want the cells themselves.
class RowsSink final : public GridSink {
 public:
  void restart() override { rows.clear(); }
  void add(RowView row) override { rows.emplace_back(row.begin(), row.end()); }

  Rows rows;
};

}  // namespace

std::optional<std::size_t> read_grid(std::string_view normalized_text, GridSink& sink) {
  if (normalized_text.find('\t') != std::string_view::npos) return tab_grid(normalized_text, sink);
  for (const char separator : {',', ';'}) {
    sink.restart();
    if (std::optional<std::size_t> width = rectangle(normalized_text, separator, sink)) {
      return width;
    }
  }
  return std::nullopt;
}

std::optional<Rows> grid(std::string_view text) {
  if (text.size() > kMaxTableBytes) return std::nullopt;
  RowsSink sink;
  std::string storage;
  const std::optional<std::size_t> width = read_grid(normalized_view(text, storage), sink);
  if (!width) return std::nullopt;
  for (Row& row : sink.rows) row.resize(*width);
  return std::move(sink.rows);
}

}  // namespace tavilune::core::records
