// Asks another queue (the main queue) for a result with two bounded waits:
// one for the work to get going and finish early, one more for work already
// running. Work not started by the first deadline never runs; a result that
// comes after the second goes to a late handler instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/semaphore.h"

namespace tavilune::kit {

namespace DeadlineHop {

template <class T>
struct Answer {
  enum class Kind { answered, notStarted, gaveUp };
  Kind kind;
  std::optional<T> value{};  // with `answered` only
};

namespace detail {
template <class T>
struct Slot {
  enum class State { pending, running, done, cancelled, abandoned };
  explicit Slot(platform::Clock& clock) : finished(clock) {}
  std::mutex lock;
  platform::Semaphore finished;
  State state = State::pending;
  std::optional<T> value;
};
}  // namespace detail

template <class T>
Answer<T> ask(platform::Queue& queue, platform::Clock& clock, int64_t startWithinMs,
              int64_t finishWithinMs, std::function<void(T)> late, std::function<T()> work) {
  using Slot = detail::Slot<T>;
  using State = typename Slot::State;
  using Kind = typename Answer<T>::Kind;
  auto slot = std::make_shared<Slot>(clock);

  queue.post([slot, late = std::move(late), work = std::move(work)] {
    {
      std::lock_guard guard(slot->lock);
      if (slot->state != State::pending) return;
      slot->state = State::running;
    }
    T result = work();
    {
      std::unique_lock guard(slot->lock);
      if (slot->state == State::abandoned) {
        guard.unlock();
        late(std::move(result));
        return;
      }
      slot->value = std::move(result);
      slot->state = State::done;
    }
    slot->finished.signal();
  });

  const auto ms = [](int64_t n) { return std::chrono::milliseconds(n); };
  if (!slot->finished.waitUntil(clock.uptime() + ms(startWithinMs))) {
    {
      std::lock_guard guard(slot->lock);
      if (slot->state == State::pending) {
        slot->state = State::cancelled;
        return Answer<T>{Kind::notStarted};
      }
    }
    if (!slot->finished.waitUntil(clock.uptime() + ms(finishWithinMs))) {
      std::lock_guard guard(slot->lock);
      if (slot->state != State::done) {
        slot->state = State::abandoned;
        return Answer<T>{Kind::gaveUp};
      }
    }
  }
  std::lock_guard guard(slot->lock);
  if (!slot->value) return Answer<T>{Kind::gaveUp};
  return Answer<T>{Kind::answered, std::move(slot->value)};
}

}  // namespace DeadlineHop

}  // namespace tavilune::kit
