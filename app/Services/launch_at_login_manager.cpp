#include "app/Services/launch_at_login_manager.h"

#include <optional>
#include <string>

namespace tavilune::app {

void LaunchAtLoginManager::setEnabled(bool enabled) {
  using Status = platform::LoginItem::Status;
  const Status status = item_.status();
  std::optional<std::string> failure;
  if (enabled && status != Status::enabled) failure = item_.registerItem();
  if (!enabled && status == Status::enabled) failure = item_.unregisterItem();
  if (failure) errors_ << "Tavilune: launch-at-login change failed: " << *failure << '\n';
}

}  // namespace tavilune::app
