// Which thread may touch main-thread state: the thread the process started
// on, except while it runs work that stands for another thread.
#pragma once

#include "base/check.h"

namespace tavilune::base {

// True on the thread the process started on, outside a StandInForOtherThread.
// Every test thread that is the process's first thread counts, so several
// executors made one after another on it all agree.
bool isMainThread();

// While one lives, the main thread counts as another thread: a stepped run
// executes a serial queue's work on the main thread inside one, so code that
// must stay off the main thread's state is caught there as it would be live.
class StandInForOtherThread {
 public:
  StandInForOtherThread();
  ~StandInForOtherThread();
  StandInForOtherThread(const StandInForOtherThread&) = delete;
  StandInForOtherThread& operator=(const StandInForOtherThread&) = delete;

 private:
  bool outer_;
};

}  // namespace tavilune::base

// Stops the process when called off the main thread: main-thread state read or
// changed elsewhere is a data race that no test would reliably show.
#define TAVILUNE_CHECK_MAIN_THREAD() TAVILUNE_CHECK(::tavilune::base::isMainThread())
