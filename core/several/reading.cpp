// What one copy's text reads as: one copy, several items (lines of a list or
// the cells of one row), or a table to keep as records.
#include "core/several/reading.h"

#include <algorithm>
#include <optional>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"
#include "core/records/delimited.h"
#include "core/records/table_text.h"

namespace tavilune::core::several {
namespace {

constexpr std::size_t kMaxLineCharacters = 200;

// One tab-separated row: every cell is an item, blank cells as empty items.
Reading cells_of(std::string_view text) {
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

namespace {

std::optional<Reading> read_table_bytes(const ClipboardEntry& copy, std::string_view bytes) {
  // A copy over the readers' limit reads as one copy without a look at its bytes.
  std::string storage;
  const std::optional<std::string_view> text = records::table_text(bytes, storage);
  Reading reading = text ? read(*text) : Reading{One{}};
  if (std::holds_alternative<Items>(reading) && !is_textual_kind(copy.primary_kind())) {
    reading = One{};
  }
  return reading;
}

}  // namespace

std::optional<Reading> read_copy(const ClipboardEntry& copy) {
  const std::optional<std::string_view> bytes = records::table_bytes(copy);
  if (!bytes) return std::nullopt;
  const KnownReading* known = copy.known_reading.get();
  // Kept only while the copy still holds the very text it was read from.
  if (known != nullptr && known->text == bytes->data() && known->size == bytes->size()) {
    return known->reading;
  }
  return read_table_bytes(copy, *bytes);
}

std::shared_ptr<const KnownReading> know_reading(const ClipboardEntry& copy) {
  const std::optional<std::string_view> bytes = records::table_bytes(copy);
  if (!bytes) return nullptr;
  return std::make_shared<const KnownReading>(
      KnownReading{.text = bytes->data(), .size = bytes->size(), .reading = read_table_bytes(copy, *bytes)});
}

Reading read(std::string_view text) {
  if (text.size() > records::kMaxTableBytes) return One{};
  if (std::optional<records::TableShape> table = records::read_shape(text)) {
    return Records{std::move(*table)};
  }
  std::string storage;
  const std::string_view n = records::normalized_view(text, storage);
  if (n.find('\t') != std::string_view::npos) return cells_of(n);
  return lines_of(n);
}

}  // namespace tavilune::core::several
