// Reading a text as a grid: tab-separated rows (ragged rows filled up), or a
// strict rectangle of comma- or semicolon-separated cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/records/delimited.h"

namespace tavilune::core::records {

// What takes the rows of a grid as the reader reads them; so the shape of a
// large table can be counted without keeping its cells.
class GridSink {
 public:
  // The rows handed over so far belong to a reading that failed.
  virtual void restart() = 0;
  // The next row as read, before it is filled up to the grid's width.
  virtual void add(RowView row) = 0;

 protected:
  ~GridSink() = default;
};

// Reads a text whose line ends are already "\n" as a grid, handing its rows to
// `sink`; answers the grid's width (the widest row), or nothing when the text
// is no grid, after which the sink's rows mean nothing.
std::optional<std::size_t> read_grid(std::string_view normalized_text, GridSink& sink);

// At least 2 rows and 2 columns, every row as wide as the widest; nothing
// when the text is no grid or longer than kMaxTableBytes.
std::optional<Rows> grid(std::string_view text);

}  // namespace tavilune::core::records
