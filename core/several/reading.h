// What one copy's text reads as: one copy, several items (lines of a list or
// the cells of one row), or a table to keep as records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/item/clipboard_entry.h"
#include "core/records/table_shape.h"

namespace tavilune::core::several {

enum class SeveralKind {
  Lines,  // an empty line is spacing, not an item
  Cells,  // a blank cell is an item and keeps its place
};

// At most this many items are offered from one copy.
inline constexpr std::size_t kMaxItems = 100;

struct One {
  bool operator==(const One&) const = default;
};

struct Items {
  SeveralKind kind = SeveralKind::Lines;
  std::vector<std::string> items;  // 2 to kMaxItems, in the copy's order

  // How many items are empty (always 0 for lines).
  uint64_t blank() const;
  bool operator==(const Items&) const = default;
};

struct Records {
  records::TableShape table;
  bool operator==(const Records&) const = default;
};

using Reading = std::variant<One, Items, Records>;

Reading read(std::string_view text);

// What a copy's table text reads as; nothing when it has none. Several items
// are read only from plain text, rich text and links. A copy that carries its
// reading (`ClipboardEntry::known_reading`) is answered from it.
std::optional<Reading> read_copy(const ClipboardEntry& copy);

// read_copy's answer for a copy, kept with it, and the text it was read from.
struct KnownReading {
  const char* text = nullptr;
  std::size_t size = 0;
  std::optional<Reading> reading;
};

// Reads the copy once for read_copy; pure, so safe on any thread.
std::shared_ptr<const KnownReading> know_reading(const ClipboardEntry& copy);

}  // namespace tavilune::core::several
