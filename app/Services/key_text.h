// What chord names need of Unicode: upper-casing a key's text and asking
// whether any of its scalars falls in given general categories.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavilune::app::KeyText {

// Control, format, surrogate, private-use and unassigned scalars.
uint32_t unprintable();
// The same and the space, line and paragraph separators.
uint32_t unprintableOrSeparator();

bool anyScalarIn(std::string_view text, uint32_t categories);
std::string upperCased(std::string_view text);

}  // namespace tavilune::app::KeyText
