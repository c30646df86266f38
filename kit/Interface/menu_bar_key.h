// The menu-bar icon's state (outline or filled, with the number of waiting
// copies) and its tooltip sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavilune::kit {

struct NotifFacts;

struct MenuBarKey {
  // The filled icon: ⌘V pastes from the Flow now.
  bool filled = false;
  // Waiting copies while the Flow is on; none while it is off.
  std::optional<int64_t> count{};

  // Filled while ⌘V pastes from the Flow now: the Flow on, nothing passing
  // through once, nothing blocking, and something to paste or repeat.
  static MenuBarKey from(const NotifFacts& facts);

  // `toggleChord` is the shown shortcut that turns the Flow on and off.
  std::string help(const std::optional<std::string>& toggleChord) const;

  friend bool operator==(const MenuBarKey&, const MenuBarKey&) = default;
};

}  // namespace tavilune::kit
