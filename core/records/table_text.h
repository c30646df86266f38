// The text of a copy that may be read as a table or as several items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/item/clipboard_entry.h"

namespace tavilune::core::records {

// The first UTF-8 plain text of a copy that is not a record, a file or
// sensitive, with invalid sequences replaced by U+FFFD; no other text type.
std::optional<std::string> table_text(const ClipboardEntry& copy);

// The bytes `table_text` decodes, as the copy holds them: their length tells a
// text over the readers' limit without a look at them.
std::optional<std::string_view> table_bytes(const ClipboardEntry& copy);

}  // namespace tavilune::core::records
