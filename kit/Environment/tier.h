// The permission tier: how pasting works with the permissions granted, and
// what a change from one tier to another must cause.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/enum_names.h"

namespace tavilune::kit {

class Tier {
 public:
  enum Value : uint8_t { copyNext, nextPastes, commandV };

  enum class Effect : uint8_t {
    startKeyTap,
    stopKeyTap,
    holdNextKey,
    releaseNextKey,
    forgetHandedCopy
  };
  // Declared with the tier; callers look at `sendsPaste` instead.
  enum class NextAction : uint8_t { copies, pastes };

  static constexpr auto names = base::enumNames<Value>(
      {{copyNext, "copyNext"}, {nextPastes, "nextPastes"}, {commandV, "commandV"}});
  static constexpr std::array<Value, 3> allCases = names.values();

  constexpr Tier(Value value) : value_(value) {}
  // Without Accessibility only the clipboard is ours, whatever Input Monitoring says.
  constexpr Tier(bool accessibility, bool inputMonitoring)
      : value_(!accessibility ? copyNext : (inputMonitoring ? commandV : nextPastes)) {}

  static std::optional<Tier> fromRawValue(std::string_view raw) {
    const auto value = names.value(raw);
    return value ? std::optional<Tier>(*value) : std::nullopt;
  }
  std::string_view rawValue() const { return names.name(value_); }

  constexpr bool answersCommandV() const { return value_ == commandV; }
  constexpr bool sendsPaste() const { return value_ != copyNext; }

  // What moving from this tier to `becoming` must cause, in order.
  std::vector<Effect> effects(Tier becoming) const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::kit
