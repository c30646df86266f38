// Keeping a waiting copy that reads as a table as one record per row, in the
// copy's place in the Flow, as one undoable step.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "core/flow/flow_engine.h"

namespace tavilune::core::records {

namespace keep_records {
struct Kept {
  std::uint64_t records = 0;
  std::uint64_t fields = 0;
  bool named = false;  // the records carry field names
  bool operator==(const Kept&) const = default;
};
// No such copy, a copy behind, a record, or a text that reads as no table.
struct NotATable {
  bool operator==(const NotATable&) const = default;
};
struct Locked {
  bool operator==(const Locked&) const = default;
};
struct NoRoom {
  std::uint64_t records = 0;
  std::uint64_t room = 0;
  bool operator==(const NoRoom&) const = default;
};
struct TooLarge {
  bool operator==(const TooLarge&) const = default;
};
}  // namespace keep_records

using KeepRecordsAnswer =
    std::variant<keep_records::Kept, keep_records::NotATable, keep_records::Locked,
                 keep_records::NoRoom, keep_records::TooLarge>;

// With a grid, `first_row_names` says whether its first row names the fields;
// a labelled text always gives its labels as names.
KeepRecordsAnswer keep_as_records(FlowEngine& flow, std::string_view id, bool first_row_names);

}  // namespace tavilune::core::records
