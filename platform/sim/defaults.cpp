/*
 * Keeps preference values in memory and tells observers after each write. set and remove change
 * the value and its write count under one lock, release it, then call notify, which posts a
 * main-queue call for each live observer. Observers are held weakly; the Subscription's closure
 * owns the handler.
 */
#include "platform/sim/defaults.h"

namespace tavilune::platform::sim {

std::optional<PreferenceValue> Defaults::object(std::string_view key) const {
  std::lock_guard hold(lock_);
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void Defaults::set(std::string_view key, PreferenceValue value) {
  {
    std::lock_guard hold(lock_);
    values_.insert_or_assign(std::string(key), std::move(value));
    ++writes_[std::string(key)];
  }
  // Called after the lock is released, because notify locks the same non-recursive mutex.
  notify();
}

void Defaults::remove(std::string_view key) {
  {
    std::lock_guard hold(lock_);
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    // A removal counts, and observers hear of it, even when the key held nothing.
    ++writes_[std::string(key)];
  }
  notify();
}

int Defaults::writes(std::string_view key) const {
  std::lock_guard hold(lock_);
  auto found = writes_.find(key);
  return found == writes_.end() ? 0 : found->second;
}

Subscription Defaults::observeChanges(std::function<void()> changed) {
  auto handler = std::make_shared<std::function<void()>>(std::move(changed));
  {
    std::lock_guard hold(lock_);
    observers_.push_back(handler);
  }
  // The handler lives as long as the subscription.
  return Subscription([handler]() mutable { handler.reset(); });
}

void Defaults::notify() {
  std::vector<std::weak_ptr<std::function<void()>>> observers;
  {
    std::lock_guard hold(lock_);
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    observers = observers_;
  }
  for (const auto& weak : observers) {
    // The weak pointer is locked when the turn runs, so a subscription ended after posting gets no
    // call.
    executor_.main().post([weak] {
      if (auto handler = weak.lock()) (*handler)();
    });
  }
}

}  // namespace tavilune::platform::sim
