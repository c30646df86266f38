// Makes the application a login item or stops it being one, leaving a status
// it did not set alone (awaiting approval, not found).
#pragma once

#include <ostream>

#include "platform/login_item.h"

namespace tavilune::app {

class LaunchAtLoginManager {
 public:
  // A failed change is one line on `errors`; the person's choice stays as it was.
  LaunchAtLoginManager(platform::LoginItem& item, std::ostream& errors)
      : item_(item), errors_(errors) {}

  void setEnabled(bool enabled);
  bool isEnabled() const { return item_.status() == platform::LoginItem::Status::enabled; }

 private:
  platform::LoginItem& item_;
  std::ostream& errors_;
};

}  // namespace tavilune::app
