// When the application's item shows in the menu bar. Its raw values are what
// the interface preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct MenuBarItemVisibilityCases {
  enum Value : uint8_t { always, whileFlowIsOn, never };
};

class MenuBarItemVisibility : public Choice<MenuBarItemVisibility, MenuBarItemVisibilityCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 3> allCases = {always, whileFlowIsOn, never};

  std::string_view rawValue() const;
  std::string_view title() const;
};

}  // namespace tavilune::paper
