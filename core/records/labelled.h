// Reading a text as blocks of "Label: value" lines, one block per record, as
// contact cards and order forms give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/delimited.h"

namespace tavilune::core::records {

struct Table {
  std::vector<std::string> names;  // the labels of the first block, trimmed
  Rows rows;                       // one row per block, as many values as names
};

// Every block has the same labels in the same order (letter case aside), at
// least two of them, and some value is not empty; nothing otherwise.
std::optional<Table> labelled(std::string_view text);

// `labelled` of a text whose line ends are already "\n".
std::optional<Table> labelled_normalized(std::string_view normalized_text);

}  // namespace tavilune::core::records
