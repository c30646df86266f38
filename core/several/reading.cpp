// What one copy's text reads as: one copy, several items (lines of a list or
// the cells of one row), or a table to keep as records.
#include "core/several/reading.h"

#include <algorithm>
#include <optional>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"
#include "core/records/delimited.h"

namespace tavilune::core::several {
namespace {

constexpr std::size_t kMaxLineCharacters = 200;

// One tab-separated row: every cell is an item, blank cells as empty items.
Reading cells_of(const std::string& text) {
  records::Rows rows = records::delimited(text, '\t', false);
  if (rows.size() != 1) return One{};
  Items items{.kind = SeveralKind::Cells, .items = std::move(rows.front())};
  std::size_t filled = 0;
  for (std::string& cell : items.items) {
    if (records::is_blank(cell)) {
      cell.clear();
    } else {
      ++filled;
    }
  }
  if (filled < 2 || items.items.size() > kMaxItems) return One{};
  return items;
}

Reading lines_of(std::string_view text) {
  Items items{.kind = SeveralKind::Lines, .items = {}};
  const bool all_items = records::for_each_line(text, [&](std::string_view line) {
    if (records::is_blank(line)) return true;
    const std::string_view item = trim_end(line, is_white_space);
    if (records::starts_with_white_space(line) || count_characters(item) > kMaxLineCharacters ||
        items.items.size() == kMaxItems) {
      return false;
    }
    items.items.emplace_back(item);
    return true;
  });
  if (!all_items) return One{};
  if (items.items.size() < 2) return One{};
  return items;
}

}  // namespace

uint64_t Items::blank() const {
  return static_cast<uint64_t>(std::ranges::count_if(items, &std::string::empty));
}

Reading read(std::string_view text) {
  if (text.size() > records::kMaxTableBytes) return One{};
  if (std::optional<records::Read> table = records::read_table(text)) {
    return Records{records::shape_of(*table)};
  }
  const std::string n = records::normalized(text);
  if (n.find('\t') != std::string::npos) return cells_of(n);
  return lines_of(n);
}

}  // namespace tavilune::core::several
