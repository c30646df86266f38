// When the bar shows. Its raw values are what the interface preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct BarVisibilityCases {
  enum Value : uint8_t { afterEachCopyAndPaste, onlyWhenItMatters, never };
};

class BarVisibility : public Choice<BarVisibility, BarVisibilityCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 3> allCases = {afterEachCopyAndPaste, onlyWhenItMatters,
                                                    never};

  std::string_view rawValue() const;
  std::string_view title() const;
  std::string_view sentence() const;
};

}  // namespace tavilune::paper
