/*
 * Keeps a login item's status in memory, counting each attempt to register or unregister, failed
 * ones included.
 */
#include "platform/sim/login_item.h"

#include <utility>

namespace tavilune::platform::sim {

std::optional<std::string> LoginItem::registerItem() {
  ++registrations_;
  // The exchange empties the failure, so it hits one call only, and returns before the status
  // changes.
  if (auto failure = std::exchange(failure_, std::nullopt)) return failure;
  status_ = Status::enabled;
  return std::nullopt;
}

std::optional<std::string> LoginItem::unregisterItem() {
  ++unregistrations_;
  if (auto failure = std::exchange(failure_, std::nullopt)) return failure;
  status_ = Status::notRegistered;
  return std::nullopt;
}

}  // namespace tavilune::platform::sim
