// The text a search of the Flow reads from a copy: every representation that
// carries text, decoded strictly; binary data is never read.
#pragma once

#include <string>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

// The texts of the copy's text representations in stored order, one line
// feed between two; empty when none carries valid text.
std::string search_text_of(const ClipboardEntry& entry);

}  // namespace tavilune::core
