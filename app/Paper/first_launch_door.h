// What the settings wiring asks of the first-launch guide: open it by itself
// at launch when it was never seen, open it on request, and the open guide's
// adapter for the quit.
#pragma once

#include <string>

#include "app/Paper/first_launch_adapter.h"

namespace tavilune::app {

class FirstLaunchDoor {
 public:
  virtual ~FirstLaunchDoor() = default;
  virtual void showIfNeeded() = 0;
  // The opening and the step by their raw values ("reopened", "permissions").
  virtual void open(const std::string& opening, const std::string& step) = 0;
  // None while the guide is closed.
  virtual FirstLaunchAdapter* adapter() const = 0;
};

}  // namespace tavilune::app
