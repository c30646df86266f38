// The settings window's panes; a pane's raw value is its title in the
// window's head.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class SettingsPane {
 public:
  enum Value : uint8_t { general, privacy, shortcuts };
  static constexpr std::array<Value, 3> allCases = {general, privacy, shortcuts};

  constexpr SettingsPane(Value value) : value_(value) {}

  static std::optional<SettingsPane> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const { return rawValue(); }

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
