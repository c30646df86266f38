// The simulated desktop: the clock, the queues, and the simulated areas of
// the platform, run stepped by tests or live by the executable.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/executor.h"
#include "platform/system_clock.h"
#include "platform/virtual_clock.h"

namespace tavilune::platform::sim {

class Desktop {
 public:
  // Stepped: time moves only through advance(). Live: time is the machine's
  // and run() drives the queues.
  enum class Mode { Stepped, Live };

  explicit Desktop(Mode mode = Mode::Stepped);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Mode mode() const { return mode_; }
  Clock& clock() { return clock_; }
  // The stepped desktop's clock, for tests that coordinate helper threads.
  VirtualClock& virtualClock() { return virtual_; }
  Executor& executor() { return executor_; }

  // Stepped: runs everything due now.
  std::size_t runUntilIdle() { return executor_.runUntilIdle(); }
  // Stepped: moves time forward by `by`, running due work in deadline order
  // (then posting order) with the clock standing at each deadline.
  void advance(Nanoseconds by);
  // Live: drives the queues until `done()` answers true after some work.
  void run(const std::function<bool()>& done);

 private:
  const Mode mode_;
  VirtualClock virtual_;
  SystemClock system_;
  Clock& clock_;
  Executor executor_;
};

}  // namespace tavilune::platform::sim
