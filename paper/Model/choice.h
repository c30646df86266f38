// A settings choice read back from its raw value: the raw values of the
// interface choices are what the application stores, so a stored text that
// names no case gives no choice.
#pragma once

#include <optional>
#include <string_view>

namespace tavilune::paper {

// `Choice` lists its cases in `allCases` and names each by `rawValue()`.
template <class Choice>
std::optional<Choice> choiceFromRaw(std::string_view raw) {
  for (auto value : Choice::allCases) {
    if (Choice(value).rawValue() == raw) return Choice(value);
  }
  return std::nullopt;
}

}  // namespace tavilune::paper
