// The part of the Flow that Undo copies and that is put aside as the previous
// Flow: the copies with their flags, the paste records, the cursor and the text switches.
#pragma once

#include <cstdint>
#include <vector>

#include "core/flow/paste_record.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {

struct FlowList {
  std::vector<ClipboardEntry> entries;     // Flow order, index 0 the oldest place
  std::vector<bool> consumed;              // one per entry: true = behind
  std::vector<bool> skipped;               // one per entry: went behind through Skip
  std::vector<PasteRecord> paste_records;  // oldest first, at most 64
  std::uint64_t cursor = 0;       // just after the copy last consumed or skipped by the sequence
  std::uint64_t pasted_gone = 0;  // copies that left the list after their paste
  bool plain_text = false;
  bool join_lines = false;

  bool operator==(const FlowList&) const = default;
};

}  // namespace tavilune::core
