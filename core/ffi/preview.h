// The one-line preview the application shows for a copy.
#pragma once

#include <string>
#include <string_view>

namespace tavilune::core {

// Keeps the first 80 characters (Unicode scalar values) of a valid UTF-8
// text and appends "…" when the text had more.
std::string truncate_preview(std::string_view text);

}  // namespace tavilune::core
