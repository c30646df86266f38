/*
 * Gives each bar look its stored name, its title and its sentence, and turns a stored name back
 * into a look. Reading compares the text with rawValue() of each case in turn, so that one switch
 * decides both directions, and a changed string there would leave stored choices unreadable.
 */
#include "paper/Model/bar_look.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<BarLook> BarLook::fromRawValue(std::string_view raw) {
  return choiceFromRaw<BarLook>(raw);
}

std::string_view BarLook::rawValue() const {
  switch (value_) {
    case dark:
      return "dark";
    case light:
      return "light";
    case darkGlass:
      return "darkGlass";
    case lightGlass:
      return "lightGlass";
  }
  return {};
}

std::string_view BarLook::title() const {
  switch (value_) {
    case dark:
      return "Dark";
    case light:
      return "Light";
    case darkGlass:
      return "Dark Glass";
    case lightGlass:
      return "Light Glass";
  }
  return {};
}

std::string_view BarLook::sentence(bool reduceTransparency) const {
  // Comes before the switch because it replaces both glass sentences; the opaque looks go on to
  // their own whatever the setting.
  if (isGlass() && reduceTransparency) return "Reduce Transparency is on: glass is drawn solid.";
  switch (value_) {
    case dark:
      return "Dark and opaque: nothing behind the bar shows through.";
    case light:
      return "Light and opaque: nothing behind the bar shows through.";
    case darkGlass:
      return "Dark, and what is behind the bar shows through it, blurred.";
    case lightGlass:
      return "Light, and what is behind the bar shows through it, blurred.";
  }
  return {};
}

}  // namespace tavilune::paper
