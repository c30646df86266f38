// The part of the Flow that Undo copies and that is put aside as the previous
// Flow: the copies in order with their places and the cursor, the paste
// records, and the text switches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/flow/flow_sequence.h"
#include "core/flow/paste_record.h"

namespace tavilune::core {

struct FlowList {
  FlowSequence sequence;                   // Flow order, index 0 the oldest place
  std::vector<PasteRecord> paste_records;  // oldest first, at most 64
  std::uint64_t pasted_gone = 0;           // copies that left the list after their paste
  bool plain_text = false;
  bool join_lines = false;
  // Records that left the list after their paste and whose paste record was
  // since dropped, by table (table_group): the records run still counts them.
  std::map<std::string, std::uint64_t> dropped_record_pastes;

  bool operator==(const FlowList&) const = default;
};

}  // namespace tavilune::core
