// Deciding whether a cell or a label names a field, and whether the first row
// of a grid is a row of names rather than a record.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/records/delimited.h"

namespace tavilune::core::records {

// An address, a link or a number rather than a name.
bool is_typed(std::string_view text);

// Short, single-line, at most five words, and not typed.
bool is_name(std::string_view text);

// The first row is all distinct names and some column below it is typed.
bool first_row_names(const Rows& rows);

// `first_row_names` learnt one row at a time, the first row first, so a
// reader can answer it without keeping the rows.
class FirstRowNames {
 public:
  void add(RowView row);
  bool holds() const;

 private:
  enum class Column { Unseen, Typed, Untyped };

  std::size_t rows_ = 0;
  bool names_ = false;           // the first row is all distinct names
  std::vector<Column> columns_;  // below the first row, while `names_` holds
};

}  // namespace tavilune::core::records
