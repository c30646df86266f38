/*
 * Builds a chord's shown text and looks up fixed key names by code. Both lookups share one linear
 * search, whose result points into the static tables and so stays valid.
 */
#include "paper/Model/chord.h"

#include <algorithm>

namespace tavilune::paper {
namespace {

std::optional<std::string_view> nameIn(const auto& table, uint16_t keyCode) {
  const auto found = std::find_if(table.begin(), table.end(), [keyCode](const Chord::NamedKey& k) {
    return k.keyCode == keyCode;
  });
  if (found == table.end()) return std::nullopt;
  return found->name;
}

}  // namespace

std::string Chord::display() const {
  // Must keep the order of spokenModifiers, because one index picks the bit here and the symbol
  // there.
  constexpr std::array<Modifiers, 4> order = {Modifiers::control, Modifiers::option,
                                              Modifiers::shift, Modifiers::command};
  std::string text;
  // Each of the four symbols takes three bytes in UTF-8.
  text.reserve(4 * 3 + key.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (modifiers.contains(order[i])) text += spokenModifiers[i].shown;
  }
  return text + key;
}

std::optional<std::string_view> Chord::namedKey(uint16_t keyCode) {
  return nameIn(namedKeys, keyCode);
}

std::optional<std::string_view> Chord::functionKey(uint16_t keyCode) {
  return nameIn(functionKeys, keyCode);
}

}  // namespace tavilune::paper
