// Notifications by name with a payload: the process's own (local) centre and
// the distributed centre that other processes post to. Observers are told on
// the main queue while their subscription lives.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/published.h"

namespace tavilune::platform {

// The notification's user info: any value under a text key.
using UserInfo = std::map<std::string, std::any>;

class NotificationCenter {
 public:
  using Observer = std::function<void(const UserInfo&)>;
  virtual ~NotificationCenter() = default;

  virtual void post(std::string_view name, UserInfo info = {}) = 0;
  [[nodiscard]] virtual Subscription observe(std::string_view name, Observer observer) = 0;
};

}  // namespace tavilune::platform
