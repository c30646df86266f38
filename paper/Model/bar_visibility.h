// When the bar shows. Its raw values are what the interface preferences store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class BarVisibility {
 public:
  enum Value : uint8_t { afterEachCopyAndPaste, onlyWhenItMatters, never };
  static constexpr std::array<Value, 3> allCases = {afterEachCopyAndPaste, onlyWhenItMatters,
                                                    never};

  constexpr BarVisibility(Value value) : value_(value) {}

  static std::optional<BarVisibility> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  std::string_view title() const;
  std::string_view sentence() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
