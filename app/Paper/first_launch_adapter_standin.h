// A recording stand-in for the first-launch adapter until the real one comes.
#pragma once

#include "app/Paper/first_launch_adapter.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class FirstLaunchAdapterStandIn : public FirstLaunchAdapter {
 public:
  void endLesson(const std::string& reason) override { calls.add("endLesson", reason); }

  CallLog calls;
};

}  // namespace tavilune::app
