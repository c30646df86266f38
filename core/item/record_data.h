// The record of a table that a copy carries once the table was kept as records.
// A record pastes one field per paste; `next` says which field comes next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavilune::core {

struct RecordData {
  std::string table;               // first 8 characters of the kept copy's id
  std::uint32_t row = 0;           // 1-based row among the table's records
  std::uint32_t of = 0;            // how many records the table was kept as
  std::vector<std::string> names;  // field names, empty when the table gave none
  std::vector<std::string> fields;
  std::uint32_t next = 0;  // fields pasted so far, and the index the next paste delivers
  bool to_redo = false;

  bool operator==(const RecordData&) const = default;
};

}  // namespace tavilune::core
