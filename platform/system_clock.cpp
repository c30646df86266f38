// The machine's own clock: steady_clock for uptime, system_clock for wall time.
#include "platform/system_clock.h"

#include <functional>

#include "base/idle_path.h"

namespace tavilune::platform {
TAVILUNE_IDLE_PATH Nanoseconds SystemClock::uptime() const {
  return std::chrono::duration_cast<Nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

double SystemClock::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TAVILUNE_IDLE_PATH bool SystemClock::block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                        Nanoseconds deadline, const std::function<bool()>& ready) {
  // The condition is looked at where it is, not copied for each wait.
  if (deadline == Nanoseconds::max()) {
    room->wake.wait(held, std::cref(ready));
    return true;
  }
  // Answers false only once the steady clock, which uptime is, reached it.
  using Steady = std::chrono::steady_clock;
  return room->wake.wait_until(
      held, Steady::time_point(std::chrono::duration_cast<Steady::duration>(deadline)), std::cref(ready));
}

TAVILUNE_IDLE_PATH bool SystemClock::idle(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                       Nanoseconds until, const std::function<bool()>& ready) {
  return block(room, held, until, ready);
}

}  // namespace tavilune::platform
