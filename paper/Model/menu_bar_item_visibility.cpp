/*
 * Gives each visibility choice its stored raw string and its title, and reads a raw string back
 * through choiceFromRaw. The empty view after each switch is reached only by a value outside the
 * three cases.
 */
#include "paper/Model/menu_bar_item_visibility.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<MenuBarItemVisibility> MenuBarItemVisibility::fromRawValue(std::string_view raw) {
  return choiceFromRaw<MenuBarItemVisibility>(raw);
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
  return {};
}

std::string_view MenuBarItemVisibility::title() const {
  switch (value_) {
    case always:
      return "Always";
    case whileFlowIsOn:
      return "Only while Flow is on";
    case never:
      return "Never";
  }
  return {};
}

}  // namespace tavilune::paper
