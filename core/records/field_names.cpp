// Deciding whether a cell or a label names a field, and whether the first row
// of a grid is a row of names rather than a record.
#include "core/records/field_names.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"

namespace tavilune::core::records {
namespace {

constexpr std::size_t kMaxNameCharacters = 40;
constexpr std::size_t kMaxNameWords = 5;

// Below U+0080 the alphabetic characters are the Latin letters; asking the
// Unicode tables for each cell's every letter is what slows a large table.
bool is_ascii_letter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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
  for (std::size_t at = 0; at < t.size();) {
    const auto byte = static_cast<unsigned char>(t[at]);
    if (byte >= 0x80) {
      letters += is_alphabetic(next_code_point(t, at)) ? 1 : 0;
    } else {
      ++at;
      digits += byte >= '0' && byte <= '9' ? 1 : 0;
      letters += is_ascii_letter(byte) ? 1 : 0;
    }
  }
  return digits > 0 && digits >= letters;
}

bool is_name(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  return !t.empty() && t.find('\n') == std::string_view::npos &&
         count_characters(t) <= kMaxNameCharacters && word_count(t) <= kMaxNameWords &&
         !is_typed(t);
}

bool first_row_names(const Rows& rows) {
  FirstRowNames names;
  std::vector<std::string_view> cells;
  for (const Row& row : rows) {
    cells.assign(row.begin(), row.end());
    names.add(cells);
  }
  return names.holds();
}

void FirstRowNames::add(RowView row) {
  if (rows_++ == 0) {
    std::set<std::string> seen;
    names_ = !row.empty() && std::ranges::all_of(row, [&](std::string_view cell) {
      return is_name(cell) &&
             seen.insert(lower_case(trim_white_space(cell), IllFormedBytes::Keep)).second;
    });
    if (names_) columns_.assign(row.size(), Column::Unseen);
    return;
  }
  if (!names_) return;
  // The first non-blank cell of a column decides; every later one must agree.
  const std::size_t shared = std::min(row.size(), columns_.size());
  for (std::size_t c = 0; c < shared; ++c) {
    if (columns_[c] == Column::Untyped || is_blank(row[c])) continue;
    columns_[c] = is_typed(row[c]) ? Column::Typed : Column::Untyped;
  }
}

bool FirstRowNames::holds() const {
  return rows_ >= 2 && names_ && std::ranges::find(columns_, Column::Typed) != columns_.end();
}

}  // namespace tavilune::core::records
