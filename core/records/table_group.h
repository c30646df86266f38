// Which table a record belongs to when records are counted by table. The id
// shown for a table is only the first 8 characters of its copy's id, so two
// tables may share it; the key each kept table gets tells them apart.
#pragma once

#include <string>

#include "core/item/record_data.h"

namespace tavilune::core::records {

inline std::string table_group(const RecordData& record) {
  // Records restored from a snapshot carry no key: their shown id is all
  // there is to go by.
  return record.table_key.empty() ? "id:" + record.table : "key:" + record.table_key;
}

}  // namespace tavilune::core::records
