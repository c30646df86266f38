// Raw values of the menu-bar item's visibility, stored as they are.
#include "app/Paper/paper_preferences.h"

namespace tavilune::app {

std::optional<MenuBarItemVisibility> MenuBarItemVisibility::fromRawValue(std::string_view raw) {
  for (Value value : {always, whileFlowIsOn, never}) {
    if (MenuBarItemVisibility(value).rawValue() == raw) return MenuBarItemVisibility(value);
  }
  return std::nullopt;
}

std::string_view MenuBarItemVisibility::rawValue() const {
  switch (value_) {
    case always:
      return "always";
    case whileFlowIsOn:
      return "whileFlowIsOn";
    case never:
      return "never";
  }
  return "always";
}

}  // namespace tavilune::app
