// What a text reads as when read as a table (labelled blocks first, then a
// grid), and the shape that the offer to keep it as records is made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/records/delimited.h"
#include "core/records/labelled.h"

namespace tavilune::core::records {

// A labelled table, or the rows of a grid whose first row may hold names.
using Read = std::variant<Table, Rows>;

struct TableShape {
  std::vector<std::string> names;  // empty when there are no names
  uint64_t records = 0;
  uint64_t fields = 0;
  uint64_t lines = 0;  // rows as copied (names row included), or labelled lines
  uint64_t blank = 0;  // empty fields among the records
  bool labelled = false;

  bool operator==(const TableShape&) const = default;
};

// `labelled` first, `grid` only when it answers nothing.
std::optional<Read> read_table(std::string_view text);

TableShape shape_of(const Read& read);

// The shape of what `read_table` reads, counted while reading: the same
// answer as `shape_of`, without keeping the cells of a grid.
std::optional<TableShape> read_shape(std::string_view text);

}  // namespace tavilune::core::records
