// How long a proposal stays in the bar. Its raw values are what the interface
// preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct ProposalStayCases {
  enum Value : uint8_t { fourSeconds, eightSeconds, untilIAnswer };
};

class ProposalStay : public Choice<ProposalStay, ProposalStayCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 3> allCases = {fourSeconds, eightSeconds, untilIAnswer};

  std::string_view rawValue() const;
  std::string_view title() const;
};

}  // namespace tavilune::paper
