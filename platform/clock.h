// The one source of time for everything above the platform: uptime for
// deadlines and intervals, wall time for stamps, and waits bounded by uptime.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tavilune::platform {

using Nanoseconds = std::chrono::nanoseconds;

// The lock and wake-up behind one clock-bound wait. Whoever makes the awaited
// condition true notifies `wake` while holding `lock`.
struct WaitRoom {
  std::mutex lock;
  std::condition_variable wake;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Time since the system started; never goes back.
  virtual Nanoseconds uptime() const = 0;
  // Seconds since 1970.
  virtual double wallSeconds() const = 0;

  std::uint64_t uptimeNanoseconds() const { return static_cast<std::uint64_t>(uptime().count()); }
  double uptimeSeconds() const { return std::chrono::duration<double>(uptime()).count(); }

  // Blocks until `ready()` holds or the uptime reaches `deadline`, and answers
  // `ready()`. `held` holds `room->lock`; `ready` is evaluated under it.
  bool waitUntil(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                 Nanoseconds deadline, const std::function<bool()>& ready);

  // What the thread that runs the queues does instead of idling in a wait:
  // `runOne(until)` runs one piece of due work of another queue (answering
  // true), or answers false and, in `nextDue`, when such work comes due.
  struct Driver {
    std::thread::id thread;
    std::function<bool(Nanoseconds until, std::optional<Nanoseconds>& nextDue)> runOne;
  };
  // Set before other threads start waiting; the default driver is the thread
  // that made the clock, with no work of its own.
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  bool onDriverThread() const { return std::this_thread::get_id() == driver_.thread; }

  // Threads that take turns with the driver instead of running freely (a
  // stepped serial queue with a thread of its own). A clock that lets threads
  // run freely, as the machine's does, ignores all of this.
  // The driver admits a thread it made; the thread then waits for its first
  // turn, and leaves before it ends.
  virtual void admitTurnTaker(std::thread::id) {}
  virtual void awaitFirstTurn() {}
  virtual void leaveTurns() {}
  // The driver hands the turn to each admitted thread that waits, one after
  // another, until none moves on (each either ends its wait or goes back to
  // it); answers whether any moved on.
  virtual bool runTurns() { return false; }
  // The earliest deadline among the timed waits of those threads.
  virtual std::optional<Nanoseconds> nextTurnDeadline() const { return std::nullopt; }

 protected:
  // A thread other than the driver: sleep until `ready()` holds or the uptime
  // reaches `deadline`; answers `ready()` as it woke, so false means the
  // deadline passed and the caller need not read the clock again.
  virtual bool block(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                     Nanoseconds deadline, const std::function<bool()>& ready) = 0;
  // The driver with nothing else to do: let time pass up to `until`; answers
  // `ready()` as it ended, as block does.
  virtual bool idle(const std::shared_ptr<WaitRoom>& room, std::unique_lock<std::mutex>& held,
                    Nanoseconds until, const std::function<bool()>& ready) = 0;

 private:
  Driver driver_{.thread = std::this_thread::get_id(), .runOne = {}};
};

}  // namespace tavilune::platform
