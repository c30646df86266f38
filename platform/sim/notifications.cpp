/*
 * Hands each posted name and its payload to the matching observers on the executor's main queue. A
 * post picks the observers under the lock and queues one task apiece; the task then checks that
 * its observer still lives, so a subscription may end in between. Entries hold observers weakly,
 * and the subscription's closure owns them.
 */
#include "platform/sim/notifications.h"

#include <algorithm>

namespace tavilune::platform::sim {

namespace {
// A test looks at the last few names posted; a running application posts
// for as long as it runs, so only the most recent are kept.
constexpr std::size_t keptPosts = 1000;
}  // namespace

void NotificationCenter::post(std::string_view name, UserInfo info) {
  std::vector<std::weak_ptr<Observer>> told;
  {
    std::lock_guard hold(lock_);
    // Trimmed only at twice the number kept, so most posts move nothing: at 2000 names the oldest
    // 1000 go.
    if (posted_.size() >= 2 * keptPosts) {
      posted_.erase(posted_.begin(), posted_.end() - static_cast<std::ptrdiff_t>(keptPosts));
    }
    posted_.emplace_back(name);
    std::erase_if(entries_, [](const Entry& e) { return e.observer.expired(); });
    for (const Entry& e : entries_) {
      if (e.name == name) told.push_back(e.observer);
    }
  }
  auto shared = std::make_shared<const UserInfo>(std::move(info));
  for (auto& weak : told) {
    executor_.main().post([weak, shared] {
      if (auto observer = weak.lock()) (*observer)(*shared);
    });
  }
}

Subscription NotificationCenter::observe(std::string_view name, Observer observer) {
  auto held = std::make_shared<Observer>(std::move(observer));
  {
    std::lock_guard hold(lock_);
    entries_.push_back({std::string(name), held});
  }
  // Resetting this reference expires the entry; the next post sweeps it out.
  return Subscription([held]() mutable { held.reset(); });
}

std::vector<std::string> NotificationCenter::posted() const {
  std::lock_guard hold(lock_);
  return posted_;
}

std::size_t NotificationCenter::observers(std::string_view name) const {
  std::lock_guard hold(lock_);
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.name == name && !e.observer.expired();
  }));
}

}  // namespace tavilune::platform::sim
