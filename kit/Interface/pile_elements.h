// The bar's and the open pile's spoken entries as the elements a screen
// reader is given: roles, words, frames on the screen, presses and named
// actions that reach the presenter as a click on that part would.
#pragma once

#include <functional>
#include <vector>

#include "kit/Interface/pile_spoken.h"
#include "ui/accessibility_group.h"

namespace tavilune::kit {

struct PileElements {
  // Runs a hit as a click would; false when it reached nothing (the
  // presenter is gone).
  using Press = std::function<bool(const PileHit&)>;
  // An entry's frame, in the bar's or pile's coordinates, on the screen.
  using ScreenRect = std::function<ui::Rect(const ui::Rect&)>;

  static ui::PresentedElement of(const PileSpoken& entry, const ScreenRect& screenRect,
                                 const Press& press);
  static std::vector<ui::PresentedElement> of(const std::vector<PileSpoken>& entries,
                                              const ScreenRect& screenRect, const Press& press);
};

}  // namespace tavilune::kit
