/*
 * Holds the one open menu until a choice, a dismissal or the next pop-up ends it.
 */
#include "platform/sim/menu_pop_ups.h"

#include "platform/sim/menus.h"

namespace tavilune::platform::sim {

void MenuPopUps::popUp(const Menu& menu, Point at) {
  shown_ = Shown{.menu = menu, .at = at};
  ++opened_;
}

bool MenuPopUps::choose(std::string_view title) {
  if (!shown_) return false;
  // Taken out and closed before the action runs, so an action may pop up another menu.
  const Menu menu = std::move(shown_->menu);
  shown_.reset();
  return chooseItem(menu, title);
}

}  // namespace tavilune::platform::sim
