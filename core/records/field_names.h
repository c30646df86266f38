// Deciding whether a cell or a label names a field, and whether the first row
// of a grid is a row of names rather than a record.
#pragma once

#include <string_view>

#include "core/records/delimited.h"

namespace tavilune::core::records {

// An address, a link or a number rather than a name.
bool is_typed(std::string_view text);

// Short, single-line, at most five words, and not typed.
bool is_name(std::string_view text);

// The first row is all distinct names and some column below it is typed.
bool first_row_names(const Rows& rows);

}  // namespace tavilune::core::records
