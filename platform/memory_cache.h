// A cache of shared objects by text key that holds at most a given number of
// them, forgetting the oldest first. Safe from any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tavilune::platform {

template <class Value>
class MemoryCache {
 public:
  explicit MemoryCache(std::size_t countLimit) : countLimit_(countLimit) {}

  // The object kept under `key`, or null.
  std::shared_ptr<const Value> object(const std::string& key) const {
    std::lock_guard guard(lock_);
    const auto found = objects_.find(key);
    return found == objects_.end() ? nullptr : found->second;
  }

  // Keeps `value` under `key` in place of what was there; beyond the count
  // limit the objects kept longest are forgotten.
  void set(const std::string& key, std::shared_ptr<const Value> value) {
    std::lock_guard guard(lock_);
    if (objects_.insert_or_assign(key, std::move(value)).second) order_.push_back(key);
    while (objects_.size() > countLimit_) {
      objects_.erase(order_.front());
      order_.pop_front();
    }
  }

  std::size_t count() const {
    std::lock_guard guard(lock_);
    return objects_.size();
  }

 private:
  const std::size_t countLimit_;
  mutable std::mutex lock_;
  std::map<std::string, std::shared_ptr<const Value>> objects_;
  std::deque<std::string> order_;  // keys, oldest first
};

}  // namespace tavilune::platform
