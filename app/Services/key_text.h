// Whether a key's text is something a person can see: any scalar of given
// general categories makes it not.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavilune::app::KeyText {

// Control, format, surrogate, private-use and unassigned scalars, and the
// space, line and paragraph separators.
uint32_t unprintableOrSeparator();

bool anyScalarIn(std::string_view text, uint32_t categories);

}  // namespace tavilune::app::KeyText
