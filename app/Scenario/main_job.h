// The built-in scenario: the application's main job with the default settings.
#pragma once

#include <optional>
#include <string>

namespace tavilune::app::scenario {

// The Flow comes on with its shortcut, three copies made in one application
// are pasted with ⌘V into three fields of a form in another, Tab between
// them; after the third paste the Flow ends by itself and the clipboard holds
// the person's own last copy again instead of the application's writes.
// On the way, with the bar showing its count, it saves a picture of the
// screen to `picture` when one is given.
std::string mainJobScenario(const std::optional<std::string>& picture);

}  // namespace tavilune::app::scenario
