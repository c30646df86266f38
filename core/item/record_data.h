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
  // Not stored in a snapshot: tells apart kept tables whose `table` ids are equal.
  std::string table_key = {};

  bool operator==(const RecordData&) const = default;
};

// Which table a record belongs to when records are counted by table. The id
// shown for a table is only the first 8 characters of its copy's id, so two
// tables may share it; the key each kept table gets tells them apart.
inline std::string table_group(const RecordData& record) {
  // Records restored from a snapshot carry no key: their shown id is all
  // there is to go by.
  return record.table_key.empty() ? "id:" + record.table : "key:" + record.table_key;
}

}  // namespace tavilune::core
