// A settings choice: one case of a fixed list, offered in the order of
// `allCases` and named by a raw value. The raw values of the interface
// choices are what the application stores, so a stored text that names no
// case reads as no choice.
#pragma once

#include <optional>
#include <string_view>

namespace tavilune::paper {

// `Cases` holds the unscoped enumeration `Value`, so `Derived::caseName`
// reads as in a switch; `Derived` lists `allCases` and names each by
// `rawValue()`.
template <class Derived, class Cases>
class Choice : public Cases {
 public:
  using Value = typename Cases::Value;

  constexpr Choice(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  static std::optional<Derived> fromRawValue(std::string_view raw) {
    for (Value value : Derived::allCases) {
      if (Derived(value).rawValue() == raw) return Derived(value);
    }
    return std::nullopt;
  }

 protected:
  Value value_;
};

}  // namespace tavilune::paper
