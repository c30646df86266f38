// Outside text as it may be spoken, journalled or printed: nothing in it can
// ring, move the cursor, retitle a terminal or turn the text that follows round.
#pragma once

#include <string>
#include <string_view>

namespace tavilune::ui {

// Tabs and line ends (U+0009…U+000D) become a space, the other C0 controls
// and DEL their control pictures (U+2400…U+2421), C1 controls and ill-formed
// bytes U+FFFD; embeddings, overrides and their
// closing mark are dropped, as are isolates left without their pair. Balanced
// isolates and every other character stay as they are.
std::string visibleText(std::string_view text);

}  // namespace tavilune::ui
