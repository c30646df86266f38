// Deciding whether a cell or a label names a field, and whether the first row
// of a grid is a row of names rather than a record.
#include "core/records/field_names.h"

#include <set>
#include <string>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"

namespace tavilune::core::records {
namespace {

constexpr std::size_t kMaxNameCharacters = 40;
constexpr std::size_t kMaxNameWords = 5;

// The first cell of column `c` below the first row decides; every later
// non-blank cell must agree.
bool column_is_typed(const Rows& rows, std::size_t c) {
  bool seen = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (c >= rows[r].size() || is_blank(rows[r][c])) continue;
    if (!is_typed(rows[r][c])) return false;
    seen = true;
  }
  return seen;
}

}  // namespace

bool is_typed(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  if (t.empty()) return false;
  if (t.find('@') != std::string_view::npos || t.find("://") != std::string_view::npos ||
      t.starts_with("www.")) {
    return true;
  }
  std::size_t digits = 0;
  std::size_t letters = 0;
  for_each_code_point(t, [&](char32_t c, std::size_t, std::size_t) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (is_alphabetic(c)) {
      ++letters;
    }
    return true;
  });
  return digits > 0 && digits >= letters;
}

bool is_name(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  return !t.empty() && t.find('\n') == std::string_view::npos &&
         count_characters(t) <= kMaxNameCharacters && word_count(t) <= kMaxNameWords &&
         !is_typed(t);
}

bool first_row_names(const Rows& rows) {
  if (rows.size() < 2 || rows.front().empty()) return false;
  std::set<std::string> seen;
  for (const std::string& cell : rows.front()) {
    if (!is_name(cell) ||
        !seen.insert(lower_case(trim_white_space(cell), IllFormedBytes::Keep)).second)
      return false;
  }
  for (std::size_t c = 0; c < rows.front().size(); ++c) {
    if (column_is_typed(rows, c)) return true;
  }
  return false;
}

}  // namespace tavilune::core::records
