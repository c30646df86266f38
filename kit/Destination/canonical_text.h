// The form of a text that two canonically equivalent texts share (NFC), so a
// label read with a decomposed accent still matches the one remembered.
#pragma once

#include <string>
#include <string_view>

namespace tavilune::kit {

// The text in Unicode normalisation form C. A text that is not well-formed
// UTF-8 is its own form: its bytes are kept, so no two different ill-formed
// texts meet.
std::string canonicalText(std::string_view text);

// Whether the two texts are canonically equivalent.
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace tavilune::kit
