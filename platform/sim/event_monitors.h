// The simulated global event monitors: the key events and mouse presses the
// session delivers to other applications are handed to each monitor whose
// kinds take them, on the main queue; a test may have the system refuse
// new monitors.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/event_monitors.h"
#include "platform/executor.h"

namespace tavilune::platform::sim {

class EventMonitors final : public platform::EventMonitors {
 public:
  explicit EventMonitors(Queue& main);

  std::optional<Subscription> monitorOtherApplications(
      MonitoredKinds kinds, std::function<void(const MonitoredEvent&)> heard) override;

  // The system refuses new monitors while set.
  void refuse(bool refuse);
  // An event went to another application; any thread.
  void heard(const MonitoredEvent& event);
  std::size_t installed() const;
  int installedEver() const;

 private:
  struct Monitor {
    MonitoredKinds kinds;
    std::function<void(const MonitoredEvent&)> heard;
  };
  using Monitors = std::map<int64_t, Monitor>;

  Queue& main_;
  mutable std::mutex lock_;
  bool refused_ = false;
  int64_t next_ = 0;
  std::shared_ptr<Monitors> monitors_ = std::make_shared<Monitors>();
};

}  // namespace tavilune::platform::sim
