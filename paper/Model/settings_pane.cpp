#include "paper/Model/settings_pane.h"

namespace tavilune::paper {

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
