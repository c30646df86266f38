/*
 * Ties each pane to one text that serves both for lookup and as its title, so rewording a title
 * also changes what fromRawValue accepts.
 */
#include "paper/Model/settings_pane.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<SettingsPane> SettingsPane::fromRawValue(std::string_view raw) {
  return choiceFromRaw<SettingsPane>(raw);
}

std::string_view SettingsPane::rawValue() const {
  switch (value_) {
    case general:
      return "General";
    case privacy:
      return "Privacy";
    case shortcuts:
      return "Shortcuts";
  }
  return {};
}

}  // namespace tavilune::paper
