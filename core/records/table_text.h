// The text of a copy that may be read as a table or as several items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/item/clipboard_entry.h"

namespace tavilune::core::records {

// The bytes of the first UTF-8 plain text of a copy that is not a record, a
// file or sensitive, as the copy holds them; no other text type. Their length
// tells a text over the readers' limit without a look at them.
std::optional<std::string_view> table_bytes(const ClipboardEntry& copy);

// Those bytes as text for the readers: the bytes themselves when they are
// valid UTF-8, else their decoding with U+FFFD, kept in `storage`. None over
// the readers' limit: decoding never makes a text shorter, so such bytes are
// never decoded.
std::optional<std::string_view> table_text(std::string_view bytes, std::string& storage);

}  // namespace tavilune::core::records
