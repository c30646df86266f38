// One delivery of the Flow that left a trace, for Back, Repeat and Start Over.
// A copy removed after its paste is kept whole inside its record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

struct PasteRecord {
  std::string id;
  std::uint64_t position = 0;  // where the copy stood when taken out; meaningful only with entry
  std::optional<ClipboardEntry> entry;  // present only when remove-after-paste took it out
  bool skipped = false;                 // made by Skip rather than by a paste

  bool operator==(const PasteRecord&) const = default;
};

}  // namespace tavilune::core
