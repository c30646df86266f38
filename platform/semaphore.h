// A counting semaphore whose waits end at a deadline on the platform clock,
// so a thread waiting on it gives up when (virtual) time passes the deadline.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace tavilune::platform {

class Semaphore {
 public:
  explicit Semaphore(Clock& clock, std::int64_t count = 0) : clock_(clock), count_(count) {}

  void signal();
  // Takes one count, waiting until uptime reaches `deadline` at most.
  // Answers false when the deadline passed first.
  bool waitUntil(Nanoseconds deadline);
  bool waitFor(Nanoseconds limit) { return waitUntil(clock_.uptime() + limit); }
  void wait() { waitUntil(Nanoseconds::max()); }

 private:
  Clock& clock_;
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  std::int64_t count_;
};

}  // namespace tavilune::platform
