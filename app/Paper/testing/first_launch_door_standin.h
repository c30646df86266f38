// A recording stand-in for the first-launch guide's door until the guide's
// opener comes.
#pragma once

#include "app/Paper/first_launch_door.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class FirstLaunchDoorStandIn : public FirstLaunchDoor {
 public:
  void showIfNeeded() override { calls.add("showIfNeeded"); }
  void open(const std::string& opening, const std::string& step) override { calls.add("open", opening, step); }
  FirstLaunchAdapter* adapter() const override { return guide; }

  CallLog calls;
  // The open guide's adapter a test sets; none by default.
  FirstLaunchAdapter* guide = nullptr;
};

}  // namespace tavilune::app
