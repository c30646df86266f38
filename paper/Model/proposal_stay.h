// How long a proposal stays in the bar. Its raw values are what the interface
// preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class ProposalStay {
 public:
  enum Value : uint8_t { fourSeconds, eightSeconds, untilIAnswer };
  static constexpr std::array<Value, 3> allCases = {fourSeconds, eightSeconds, untilIAnswer};

  constexpr ProposalStay(Value value) : value_(value) {}

  static std::optional<ProposalStay> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
