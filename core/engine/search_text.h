// The text a search of the Flow reads from a copy: every representation that
// carries text, decoded strictly; binary data is never read.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

// The texts of the copy's text representations in stored order, one line
// feed between two; empty when none carries valid text. Only the first
// `max_bytes` of the result are read, never cutting a character: a text
// longer than that is checked and decoded only as far as it is read.
std::string search_text_of(const ClipboardEntry& entry,
                           std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

}  // namespace tavilune::core
