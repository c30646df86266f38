// The settings window's panes; a pane's raw value is its title in the
// window's head.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct SettingsPaneCases {
  enum Value : uint8_t { general, privacy, shortcuts };
};

class SettingsPane : public Choice<SettingsPane, SettingsPaneCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 3> allCases = {general, privacy, shortcuts};

  std::string_view rawValue() const;
  std::string_view title() const { return rawValue(); }
};

}  // namespace tavilune::paper
