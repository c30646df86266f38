// A text without white space or line breaks at either end.
#pragma once

#include <string_view>

namespace tavilune::paper {

// Ill-formed bytes are kept as they are.
std::string_view trimmed(std::string_view text);

}  // namespace tavilune::paper
