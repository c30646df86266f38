// Still drawings of the application's places outside its windows: the right
// end of the menu bar with Tavilune's key, the key's tooltip, and the bar as
// it looks while ⌘V is not the application's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paper/Model/chord.h"
#include "ui/node.h"

namespace tavilune::paper {

// The menu bar's end: the key (filled or hollow) with an optional count,
// Wi-Fi, battery, Control Center and the clock. As wide as offered, 24
// points high, hidden from screen readers.
struct MenuBarEndPicture {
  std::optional<int64_t> count;
  bool filled = false;

  static constexpr double height = 24;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const MenuBarEndPicture&, const MenuBarEndPicture&) = default;
};

// The tooltip box under the key: as large as its text and the box's insets,
// never wrapped or cut.
struct TooltipPicture {
  std::string text;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const TooltipPicture&, const TooltipPicture&) = default;
};

// The bar without ⌘V: the sample name waiting, 1 of 2, and the Next key.
// 414 × 50 points; one element to a screen reader.
struct LimitedNotifPicture {
  Chord next = Chord::next;
  bool nextPastes = false;  // Next pastes by itself; else it only puts the copy on the clipboard

  static constexpr double width = 414;
  static constexpr double height = 50;
  std::string spoken() const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const LimitedNotifPicture&, const LimitedNotifPicture&) = default;
};

}  // namespace tavilune::paper
