// What quitting the application does to the Flow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class QuitBehavior {
 public:
  enum Value : uint8_t { clearTheFlow, keepTheFlow };
  static constexpr std::array<Value, 2> allCases = {clearTheFlow, keepTheFlow};

  // Not explicit, so a bare `QuitBehavior::keepTheFlow` can stand wherever a QuitBehavior is
  // wanted.
  constexpr QuitBehavior(Value value) : value_(value) {}

  static std::optional<QuitBehavior> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;

  // Comparison works through this conversion, as the class declares no operator== of its own.
  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
