// A clock that moves only when told to, for tests and the simulated desktop.
// Threads waiting on it wake when time is moved past their deadline.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <optional>
#include <thread>

#include "platform/clock.h"

namespace tavilune::platform {

class VirtualClock final : public Clock {
 public:
  // Uptime starts at zero; wall time at `wallStart` seconds since 1970.
  explicit VirtualClock(double wallStart = 1'767'225'600.0);

  Nanoseconds uptime() const override { return Nanoseconds{now_.load()}; }
  double wallSeconds() const override { return wallStart_ + uptimeSeconds(); }

  // Moves time forward (never back). Returns once every thread waiting on this
  // clock has seen the new time: it has either given up or gone back to sleep.
  void advance(Nanoseconds by) { advanceTo(uptime() + by); }
  void advanceTo(Nanoseconds when);

  // Threads asleep in a wait on this clock (for tests that must know a helper
  // thread has begun waiting before they move time).
  std::size_t sleepers() const;
  void awaitSleepers(std::size_t count) const;

  // Turn-taking threads: exactly one of them or the driver runs at a time,
  // and one waiting on this clock hands the turn back to the driver.
  void admitTurnTaker(std::thread::id thread) override;
  void awaitFirstTurn() override;
  void leaveTurns() override;
  bool runTurns() override;
  std::optional<Nanoseconds> nextTurnDeadline() const override;

 protected:
  bool block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
             Nanoseconds deadline, const std::function<bool()>& ready) override;
  bool idle(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
            Nanoseconds until, const std::function<bool()>& ready) override;

 private:
  struct Sleeper {
    std::shared_ptr<WaitRoom> room;
    std::uint64_t seen;  // the last time step this sleeper looked at
  };
  struct TurnTaker {
    std::thread::id thread;
    bool waiting = true;   // in a wait, or not yet started: the turn is the driver's
    bool granted = false;  // the driver handed it the turn
    bool moved = false;    // it ran since it was last handed the turn
    Nanoseconds deadline{0};
  };
  std::size_t settledLocked() const;
  std::list<TurnTaker>::iterator takerLocked(std::thread::id thread);
  void waitForTurn(std::list<TurnTaker>::iterator self, std::unique_lock<std::mutex>& guard);
  bool blockTakingTurns(std::list<TurnTaker>::iterator self, std::unique_lock<std::mutex>& held,
                        Nanoseconds deadline, const std::function<bool()>& ready);

  const double wallStart_;
  std::atomic<Nanoseconds::rep> now_{0};
  mutable std::mutex lock_;  // never held while taking a room's lock
  mutable std::condition_variable changed_;
  std::list<Sleeper> sleepers_;
  std::list<TurnTaker> takers_;
  std::uint64_t step_ = 1;  // counts moves of time; 0 means "not looked yet"
};

}  // namespace tavilune::platform
