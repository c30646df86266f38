/*
 * Gives each choice of when the bar shows its stored name, title and sentence, and reads a stored
 * name back. Reading tries the cases through rawValue(), so a name changed there changes what is
 * accepted as well as what is written.
 */
#include "paper/Model/bar_visibility.h"

#include "paper/Model/choice.h"

namespace tavilune::paper {

std::optional<BarVisibility> BarVisibility::fromRawValue(std::string_view raw) {
  return choiceFromRaw<BarVisibility>(raw);
}

std::string_view BarVisibility::rawValue() const {
  switch (value_) {
    case afterEachCopyAndPaste:
      return "afterEachCopyAndPaste";
    case onlyWhenItMatters:
      return "onlyWhenItMatters";
    case never:
      return "never";
  }
  // Reached only by a value outside the three cases, which then gets an empty text.
  return {};
}

std::string_view BarVisibility::title() const {
  switch (value_) {
    case afterEachCopyAndPaste:
      return "After each copy and each paste";
    case onlyWhenItMatters:
      return "Only when it matters";
    case never:
      return "Never";
  }
  return {};
}

std::string_view BarVisibility::sentence() const {
  switch (value_) {
    case afterEachCopyAndPaste:
      return "It names what was kept and what is next.";
    case onlyWhenItMatters:
      return "Refusals, proposals, guard stops and results.";
    case never:
      return "The key in the menu bar still tells you whose ⌘V it is.";
  }
  return {};
}

}  // namespace tavilune::paper
