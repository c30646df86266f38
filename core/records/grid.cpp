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

bool is_rectangle(const Rows& rows) {
  if (rows.size() < 2 || rows.front().size() < 2) return false;
  return std::ranges::all_of(rows, [&](const Row& row) { return row.size() == rows[0].size(); });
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
    Rows rows = delimited(n, separator, true);
    if (is_rectangle(rows)) return filled_up(std::move(rows));
  }
  return std::nullopt;
}

}  // namespace tavilune::core::records
