// The bar's look: opaque or glass, dark or light. Its raw values are stored
// under the look preference and read back by the bar, so they are a format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class BarLook {
 public:
  enum Value : uint8_t { dark, light, darkGlass, lightGlass };
  static constexpr std::array<Value, 4> allCases = {dark, light, darkGlass, lightGlass};

  constexpr BarLook(Value value) : value_(value) {}

  static std::optional<BarLook> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;
  constexpr bool isGlass() const { return value_ == darkGlass || value_ == lightGlass; }
  constexpr bool isDark() const { return value_ == dark || value_ == darkGlass; }

  // The opaque look that matches the appearance.
  static constexpr BarLook following(bool dark) { return dark ? BarLook::dark : BarLook::light; }
  static constexpr std::string_view setAtLaunchSentence = "Set by a launch argument for this run.";
  // The sentence under the look row; glass is drawn solid under Reduce Transparency.
  std::string_view sentence(bool reduceTransparency) const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
