// What quitting the application does to the Flow.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct QuitBehaviorCases {
  enum Value : uint8_t { clearTheFlow, keepTheFlow };
};

class QuitBehavior : public Choice<QuitBehavior, QuitBehaviorCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 2> allCases = {clearTheFlow, keepTheFlow};

  std::string_view rawValue() const;
  std::string_view title() const;
};

}  // namespace tavilune::paper
