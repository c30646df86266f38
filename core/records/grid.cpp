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
bool has_inner_content(const Rows& rows) {
  return std::ranges::any_of(rows, [](const Row& row) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      if (!is_blank(row[i])) return true;
    }
    return false;
  });
}

// Comma and semicolon rows must be a rectangle at least 2 cells wide; the
// reading stops at the first row that is not.
std::optional<Rows> rectangle(std::string_view text, char separator) {
  Rows rows;
  bool fits = true;
  for_each_row(text, separator, true, [&](Row& row) {
    fits = row.size() >= 2 && (rows.empty() || row.size() == rows.front().size());
    if (fits) rows.push_back(std::move(row));
    return fits;
  });
  if (!fits || rows.size() < 2) return std::nullopt;
  return rows;
}

std::optional<Rows> filled_up(Rows rows) {
  if (rows.size() < 2) return std::nullopt;
  std::size_t width = 0;
  for (const Row& row : rows) width = std::max(width, row.size());
  if (width < 2) return std::nullopt;
  for (Row& row : rows) row.resize(width);
  return rows;
}

}  // namespace

std::optional<Rows> grid(std::string_view text) {
  if (text.size() > kMaxTableBytes) return std::nullopt;
  const std::string n = normalized(text);
  if (n.find('\t') != std::string::npos) {
    Rows rows = delimited(n, '\t', false);
    if (!has_inner_content(rows)) return std::nullopt;
    return filled_up(std::move(rows));
  }
  for (const char separator : {',', ';'}) {
    if (std::optional<Rows> rows = rectangle(n, separator)) return filled_up(std::move(*rows));
  }
  return std::nullopt;
}

}  // namespace tavilune::core::records
