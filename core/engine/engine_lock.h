// The one lock of an engine: every call runs whole under it, and a call that
// fails inside leaves it poisoned so that no later call reads a broken state.
#pragma once

#include <exception>
#include <mutex>
#include <utility>

#include "core/engine/engine_failure.h"

namespace tavilune::core {

class EngineLock {
 public:
  // Runs body with the lock held. A body that fails (throws) poisons the
  // lock and the failure leaves as an EngineFailure with its message; any
  // call after that stops the process before it reads anything.
  template <class Body>
  decltype(auto) run(Body&& body) {
    std::lock_guard<std::mutex> guard(mutex_);
    stop_if_poisoned();
    try {
      return std::forward<Body>(body)();
    } catch (const std::exception& failure) {
      poisoned_ = true;
      throw EngineFailure(failure.what());
    } catch (...) {
      poisoned_ = true;
      throw EngineFailure("unknown failure inside the engine");
    }
  }

 private:
  void stop_if_poisoned() const;

  std::mutex mutex_;
  bool poisoned_ = false;
};

}  // namespace tavilune::core
