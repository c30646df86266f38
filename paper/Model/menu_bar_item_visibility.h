// When the application's item shows in the menu bar. Its raw values are what
// the interface preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class MenuBarItemVisibility {
 public:
  enum Value : uint8_t { always, whileFlowIsOn, never };
  static constexpr std::array<Value, 3> allCases = {always, whileFlowIsOn, never};

  constexpr MenuBarItemVisibility(Value value) : value_(value) {}

  static std::optional<MenuBarItemVisibility> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
