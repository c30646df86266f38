// The holder changes before the replaced side hears of it, so whatever that
// side does then cannot clear the new message.
#include "app/Features/work_slot.h"

#include "app/Interface/pile_presenter.h"

namespace tavilune::app {

void WorkSlot::onReplaced(Owner owner, std::function<void()> replaced) {
  replacedOf(owner) = std::move(replaced);
}

void WorkSlot::set(Owner owner, kit::FormNotif says) {
  const std::optional<Owner> before = holder_;
  holder_ = owner;
  if (before && *before != owner && replacedOf(*before)) replacedOf(*before)();
  bar_.setWorkSays(std::move(says));
}

bool WorkSlot::clear(Owner owner) {
  if (holder_ != owner) return false;
  holder_.reset();
  bar_.setWorkSays(std::nullopt);
  return true;
}

}  // namespace tavilune::app
