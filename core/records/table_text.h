// The text of a copy that may be read as a table or as several items.
#pragma once

#include <optional>
#include <string>

#include "core/item/clipboard_entry.h"

namespace tavilune::core::records {

// The first UTF-8 plain text of a copy that is not a record, a file or
// sensitive, with invalid sequences replaced by U+FFFD; no other text type.
std::optional<std::string> table_text(const ClipboardEntry& copy);

}  // namespace tavilune::core::records
