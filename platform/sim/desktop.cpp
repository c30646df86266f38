// Stepping and live running of the simulated desktop.
#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {

namespace {
Clock& clockFor(Desktop::Mode mode, VirtualClock& stepped, SystemClock& live) {
  if (mode == Desktop::Mode::Live) return live;
  return stepped;
}
}  // namespace

Desktop::Desktop(Mode mode)
    : mode_(mode), clock_(clockFor(mode, virtual_, system_)), executor_(clock_) {}

void Desktop::advance(Nanoseconds by) {
  const Nanoseconds target = clock_.uptime() + by;
  executor_.runUntilIdle();
  while (true) {
    auto due = executor_.nextDue();
    if (!due || *due > target) break;
    virtual_.advanceTo(*due);
    executor_.runUntilIdle();
  }
  virtual_.advanceTo(target);
  executor_.runUntilIdle();
}

void Desktop::run(const std::function<bool()>& done) {
  while (true) {
    executor_.runUntilIdle();
    if (done()) return;
    executor_.waitForWork(executor_.nextDue().value_or(Nanoseconds::max()));
  }
}

}  // namespace tavilune::platform::sim
