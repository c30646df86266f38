// The shapes in which all waiting copies can be pasted as one text, in the
// engine's order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/enum_names.h"

namespace tavilune::kit {

class PasteShape {
 public:
  enum Value : uint8_t { lines, oneRow, withCommas, nameValue };

  static constexpr auto names = base::enumNames<Value>(
      {{lines, "lines"}, {oneRow, "oneRow"}, {withCommas, "withCommas"}, {nameValue, "nameValue"}});
  static constexpr std::array<Value, 4> allCases = names.values();

  constexpr PasteShape(Value value) : value_(value) {}

  static std::optional<PasteShape> fromRawValue(std::string_view raw) { return names.value(raw); }
  std::string_view rawValue() const { return names.name(value_); }
  std::string_view title() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::kit
