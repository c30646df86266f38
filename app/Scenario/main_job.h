// The built-in scenario: the application's main job with the default settings.
#pragma once

#include <string_view>

namespace tavilune::app::scenario {

// The Flow comes on with its shortcut, three copies made in one application
// are pasted with ⌘V into three fields of a form in another, Tab between
// them; after the third paste the Flow ends by itself and the clipboard holds
// the person's own last copy again instead of the application's writes.
std::string_view mainJobScenario();

}  // namespace tavilune::app::scenario
