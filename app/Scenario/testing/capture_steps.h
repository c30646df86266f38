// The steps that bring a capture to its picking line: the Flow on, then the
// More menu's Capture… over the window in front.
#pragma once

#include <string_view>

namespace tavilune::app::scenario {

inline constexpr std::string_view captureFlowOn = R"(
launch Notes
press ⌥⇧⌘F
wait 100 ms
)";

inline constexpr std::string_view captureToPicking = R"(
choose "Capture…" in the More menu
wait until bar shows "Drag over the values to capture" at most 30 s
)";

}  // namespace tavilune::app::scenario
