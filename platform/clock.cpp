// The wait shared by both clocks: the driver thread keeps other queues going
// while it waits, every other thread simply blocks.
#include "platform/clock.h"

#include <algorithm>

#include "base/idle_path.h"

namespace tavilune::platform {
TAVILUNE_IDLE_PATH bool Clock::waitUntil(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                      Nanoseconds deadline, const std::function<bool()>& ready) {
  if (ready()) return true;
  // The wait itself tells a deadline that passed (before it or in it) from a
  // wake-up: a timed wake-up reads the clock once, in the wait.
  if (!onDriverThread()) return block(room, held, deadline, ready);
  while (true) {
    if (uptime() >= deadline) return false;
    std::optional<Nanoseconds> nextDue;
    if (driver_.runOne) {
      held.unlock();
      bool ran = driver_.runOne(deadline, nextDue);
      held.lock();
      if (ready()) return true;
      if (ran) continue;
    }
    // Waiting for good with nothing else to run: only another thread can help.
    if (!nextDue && deadline == Nanoseconds::max()) return block(room, held, deadline, ready);
    const Nanoseconds until = std::min(deadline, nextDue.value_or(deadline));
    if (idle(room, held, until, ready)) return true;
    if (until == deadline) return false;
  }
}

}  // namespace tavilune::platform
