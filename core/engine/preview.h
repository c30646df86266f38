// The one-line preview the application shows for a copy.
#pragma once

#include <string>
#include <string_view>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

// Keeps the first 80 characters (Unicode scalar values) of a valid UTF-8
// text and appends "…" when the text had more.
std::string truncate_preview(std::string_view text);

// The file names of a file copy, else the start of its plain text on one
// line, else its kind name in parentheses.
std::string preview_of(const ClipboardEntry& entry);

}  // namespace tavilune::core
