// The application's own login item: whether it opens at login, and
// registering or unregistering it.
#pragma once

#include <optional>
#include <string>

namespace tavilune::platform {

class LoginItem {
 public:
  enum class Status { enabled, notRegistered, requiresApproval, notFound };

  virtual ~LoginItem() = default;
  virtual Status status() const = 0;
  // None when it worked, else the error's description.
  virtual std::optional<std::string> registerItem() = 0;
  virtual std::optional<std::string> unregisterItem() = 0;
};

}  // namespace tavilune::platform
