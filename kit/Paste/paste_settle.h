// The settle clock: when the last paste left the application, shared by the
// paste transactor (main thread) and the key tap (its own thread), so pastes
// stay at least the settle time apart whichever road they take.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace tavilune::kit {

class PasteSettle {
 public:
  using Clock = std::function<uint64_t()>;        // nanoseconds of uptime
  using Sleeper = std::function<void(uint64_t)>;  // blocks that many nanoseconds

  PasteSettle(Clock clock, Sleeper sleeper);

  void markDispatched();
  void reset();
  // What is left of the settle time; never negative, 0 when nothing is stamped.
  int64_t remainingMs(int64_t settleMs) const;
  // Blocks the calling thread for the rest, at most `capMs`; answers the wait.
  int64_t waitUntilSettled(int64_t settleMs, int64_t capMs);
  std::optional<uint64_t> dispatchedAt() const;
  uint64_t now() const { return clock_(); }

  static int64_t rest(int64_t settleMs, std::optional<uint64_t> dispatchedAt, uint64_t now);

 private:
  mutable std::mutex lock_;
  Clock clock_;
  Sleeper sleeper_;
  std::optional<uint64_t> dispatchedAt_;
};

}  // namespace tavilune::kit
