/*
 * Keeps a pop-up button's titles and selected index in step, with -1 for no selection, and makes
 * text fields that share the factory's pasteboard.
 */
#include "platform/sim/pop_up_button.h"

#include "platform/sim/text_field.h"

namespace tavilune::platform::sim {

std::shared_ptr<platform::TextField> ViewFactory::makeTextField() { return std::make_shared<TextField>(pasteboard_); }


void PopUpButton::removeAllItems() {
  titles_.clear();
  selected_ = -1;
  ++rebuilds_;
}

void PopUpButton::addItem(std::string title) {
  titles_.push_back(std::move(title));
  if (titles_.size() == 1) selected_ = 0;
}

void PopUpButton::selectItem(int index) {
  selected_ = index >= 0 && static_cast<std::size_t>(index) < titles_.size() ? index : -1;
}

bool PopUpButton::pick(int index) {
  if (!menuOpen_ || index < 0 || static_cast<std::size_t>(index) >= titles_.size()) return false;
  // The menu closes and the selection moves before the action runs, so the action already reads
  // the new choice.
  menuOpen_ = false;
  selected_ = index;
  if (action) action();
  return true;
}

}  // namespace tavilune::platform::sim
