/*
 * Plays the menu bar in memory: a click opens an item's menu, or runs its action when it has no
 * menu. The bar lists bare pointers to items their callers own, and each item takes itself off the
 * list when destroyed, so the bar must outlive its items.
 */
#include "platform/sim/menus.h"

#include <algorithm>

namespace tavilune::platform::sim {

std::unique_ptr<platform::StatusItem> StatusBar::makeItem() {
  auto item = std::make_unique<SimStatusItem>(*this);
  items_.push_back(item.get());
  return item;
}

std::vector<SimStatusItem*> StatusBar::items() const { return items_; }

void StatusBar::click(SimStatusItem& item, MouseEvent event) {
  // Set only around the click, so the item's action can read it through currentEvent.
  current_ = event;
  item.performClick();
  current_.reset();
}

SimStatusItem::~SimStatusItem() { std::erase(bar_.items_, this); }

void SimStatusItem::performClick() {
  if (menu_) {
    // The menu stays open until the person chooses or dismisses it; the test does either later.
    opened_ = menu_;
    ++menusOpened_;
    return;
  }
  if (action_) action_();
}

bool chooseItem(const Menu& menu, std::string_view title) {
  for (const MenuItem& item : menu.items) {
    // The first item with the title decides, even when it is disabled.
    if (item.isSeparator || item.title != title) continue;
    if (!item.isEnabled || !item.action) return false;
    item.action(item);
    return true;
  }
  return false;
}

bool SimStatusItem::choose(std::string_view title) {
  if (!opened_) return false;
  // Copied and closed before the action runs, so a menu the action opens stays open.
  const Menu menu = *opened_;
  opened_.reset();
  return chooseItem(menu, title);
}

}  // namespace tavilune::platform::sim
