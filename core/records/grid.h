// Reading a text as a grid: tab-separated rows (ragged rows filled up), or a
// strict rectangle of comma- or semicolon-separated cells.
#pragma once

#include <optional>
#include <string_view>

#include "core/records/delimited.h"

namespace tavilune::core::records {

// At least 2 rows and 2 columns, every row as wide as the widest; nothing
// when the text is no grid or longer than kMaxTableBytes.
std::optional<Rows> grid(std::string_view text);

}  // namespace tavilune::core::records
