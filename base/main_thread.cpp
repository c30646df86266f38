// The process's first thread is the one whose thread id equals the process id.
#include "base/main_thread.h"

#include <unistd.h>

namespace tavilune::base {

namespace {
thread_local const bool startedThread = ::gettid() == ::getpid();
thread_local bool standingIn = false;
}  // namespace

bool isMainThread() {
  return startedThread && !standingIn;
}

StandInForOtherThread::StandInForOtherThread() : outer_(standingIn) {
  standingIn = true;
}

StandInForOtherThread::~StandInForOtherThread() {
  standingIn = outer_;
}

}  // namespace tavilune::base
