// The simulated login item: a status a test sets, and failures it injects.
#pragma once

#include <optional>
#include <string>

#include "platform/login_item.h"

namespace tavilune::platform::sim {

class LoginItem final : public platform::LoginItem {
 public:
  Status status() const override { return status_; }
  std::optional<std::string> registerItem() override;
  std::optional<std::string> unregisterItem() override;

  void setStatus(Status status) { status_ = status; }
  // The next register or unregister fails with this description.
  void failNext(std::string description) { failure_ = std::move(description); }
  int registrations() const { return registrations_; }
  int unregistrations() const { return unregistrations_; }

 private:
  Status status_ = Status::notRegistered;
  std::optional<std::string> failure_;
  int registrations_ = 0;
  int unregistrations_ = 0;
};

}  // namespace tavilune::platform::sim
