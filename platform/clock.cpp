// The wait shared by both clocks: the driver thread keeps other queues going
// while it waits, every other thread simply blocks.
#include "platform/clock.h"

#include <algorithm>

namespace tavilune::platform {

bool Clock::waitUntil(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                      Nanoseconds deadline, const std::function<bool()>& ready) {
  while (true) {
    if (ready()) return true;
    if (uptime() >= deadline) return false;
    if (!onDriverThread()) {
      block(room, held, deadline, ready);
      continue;
    }
    std::optional<Nanoseconds> nextDue;
    if (driver_.runOne) {
      held.unlock();
      bool ran = driver_.runOne(deadline, nextDue);
      held.lock();
      if (ran) continue;
      if (ready()) return true;
    }
    if (!nextDue && deadline == Nanoseconds::max()) {
      // Waiting for good with nothing else to run: only another thread can help.
      block(room, held, deadline, ready);
      continue;
    }
    idle(room, held, std::min(deadline, nextDue.value_or(deadline)), ready);
  }
}

}  // namespace tavilune::platform
