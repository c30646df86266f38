// Keys held back while a paste settles: the key-tap thread puts them in, the
// main thread takes them out in the same order; once holding has begun every
// later key joins behind the earlier ones until the queue is drained.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace tavilune::kit {

template <class T>
class KeyHoldQueue {
 public:
  enum class HoldResult { held, notHolding, overflow };

  explicit KeyHoldQueue(int64_t capacity) : capacity_(capacity) {}
  KeyHoldQueue(const KeyHoldQueue&) = delete;
  KeyHoldQueue& operator=(const KeyHoldQueue&) = delete;

  // Adds the key whatever the count and switches holding on; true when this
  // call switched it on (the caller then starts the drain).
  bool hold(T key) {
    std::lock_guard guard(lock_);
    const bool wasActive = std::exchange(active_, true);
    keys_.push_back(std::move(key));
    return !wasActive;
  }

  // Builds and adds the key only while holding is on and there is room.
  template <class Build>
  HoldResult holdIfActive(Build build) {
    std::lock_guard guard(lock_);
    if (!active_) return HoldResult::notHolding;
    if (static_cast<int64_t>(keys_.size()) >= capacity_) return HoldResult::overflow;
    keys_.push_back(build());
    return HoldResult::held;
  }

  // The oldest key; on an empty queue holding ends in the same step.
  std::optional<T> next() {
    std::lock_guard guard(lock_);
    if (keys_.empty()) {
      active_ = false;
      return std::nullopt;
    }
    T key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  // Every key, oldest first; holding ends.
  std::vector<T> flush() {
    std::lock_guard guard(lock_);
    std::vector<T> keys(std::make_move_iterator(keys_.begin()), std::make_move_iterator(keys_.end()));
    keys_.clear();
    active_ = false;
    return keys;
  }

  bool isActive() const {
    std::lock_guard guard(lock_);
    return active_;
  }
  int64_t count() const {
    std::lock_guard guard(lock_);
    return static_cast<int64_t>(keys_.size());
  }

 private:
  mutable std::mutex lock_;
  std::deque<T> keys_;
  bool active_ = false;
  const int64_t capacity_;
};

}  // namespace tavilune::kit
