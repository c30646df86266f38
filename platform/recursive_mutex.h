// A lock its holder may take again, taken with or without a deadline on the
// platform clock. A limit of zero still takes a free lock, or one already held.
// The holder is a thread, or a serial queue's work running on the main thread.
#pragma once

#include <thread>

#include "platform/clock.h"
#include "platform/executor.h"

namespace tavilune::platform {

class RecursiveMutex {
 public:
  explicit RecursiveMutex(Clock& clock) : clock_(clock) {}

  void lock() { tryLockUntil(Nanoseconds::max()); }
  // Answers false, holding nothing, when uptime reached `deadline` first.
  bool tryLockUntil(Nanoseconds deadline);
  bool tryLockFor(Nanoseconds limit) { return tryLockUntil(clock_.uptime() + limit); }
  void unlock();

 private:
  Clock& clock_;
  std::shared_ptr<WaitRoom> room_ = std::make_shared<WaitRoom>();
  std::thread::id owner_;
  const Queue* ownerQueue_ = nullptr;
  int depth_ = 0;
  // Takers asleep in the room: a release with none wakes nobody, so the
  // clipboard poll's look, ten a second, takes and gives it without a call
  // into the condition.
  int waiting_ = 0;
};

}  // namespace tavilune::platform
