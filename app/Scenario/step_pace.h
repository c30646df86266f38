// The desktop's time as the steps see it: work in flight let land, time let
// pass, and an expectation waited for until a limit.
#pragma once

#include <chrono>
#include <functional>

#include "app/Scenario/step_outcome.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

class StepPace {
 public:
  explicit StepPace(platform::sim::Desktop& desktop);

  // Until the keys in flight have arrived and the work due now is done.
  void settle();
  // Stepped, the clock moves on; live, the loop runs that long.
  void pass(platform::Nanoseconds duration);
  // Time passes until `holds` finds nothing amiss; at the limit, what it
  // found last, said to be after that long.
  Outcome until(std::chrono::milliseconds limit, const std::function<Outcome()>& holds);

 private:
  platform::sim::Desktop& desktop_;
};

}  // namespace tavilune::app::scenario
