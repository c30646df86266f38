/*
 * Keeps the installed monitors in a map under one lock. An event posts one task to the main queue
 * for each monitor whose kinds include it, and the handler runs there.
 */
#include "platform/sim/event_monitors.h"

namespace tavilune::platform::sim {

EventMonitors::EventMonitors(Queue& main) : main_(main) {}

std::optional<Subscription> EventMonitors::monitorOtherApplications(
    MonitoredKinds kinds, std::function<void(const MonitoredEvent&)> heard) {
  std::lock_guard guard(lock_);
  if (refused_) return std::nullopt;
  const int64_t id = next_++;
  (*monitors_)[id] = Monitor{.kinds = kinds, .heard = std::move(heard)};
  // Run after the map is gone, this finds nothing to lock and leaves lock_ alone.
  return Subscription([this, weak = std::weak_ptr(monitors_), id] {
    if (auto monitors = weak.lock()) {
      std::lock_guard guard(lock_);
      monitors->erase(id);
    }
  });
}

void EventMonitors::refuse(bool refuse) {
  std::lock_guard guard(lock_);
  refused_ = refuse;
}

void EventMonitors::heard(const MonitoredEvent& event) {
  std::lock_guard guard(lock_);
  for (const auto& entry : *monitors_) {
    if (!entry.second.kinds.has(event.kind)) continue;
    const auto id = entry.first;
    // Each handler is looked up again on its turn: one removed meanwhile hears nothing.
    main_.post([this, weak = std::weak_ptr(monitors_), id, event] {
      // Copied out so that it is called with lock_ released; a handler may then add or remove
      // monitors without deadlock.
      std::function<void(const MonitoredEvent&)> handler;
      if (auto monitors = weak.lock()) {
        std::lock_guard guard(lock_);
        if (auto found = monitors->find(id); found != monitors->end()) handler = found->second.heard;
      }
      if (handler) handler(event);
    });
  }
}

std::size_t EventMonitors::installed() const {
  std::lock_guard guard(lock_);
  return monitors_->size();
}

int EventMonitors::installedEver() const {
  std::lock_guard guard(lock_);
  // Ids count up from 0 for accepted monitors only: three accepted and one refused give 3.
  return static_cast<int>(next_);
}

}  // namespace tavilune::platform::sim
