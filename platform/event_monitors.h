// Global monitors of the events the system delivers to other applications:
// the person's key presses and mouse presses meant for another window, each
// with what its source says of itself. A monitor never sees events that go
// to our own windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/published.h"

namespace tavilune::platform {

struct MonitoredEvent {
  enum class Kind : uint8_t {
    keyDown,
    keyUp,
    flagsChanged,
    leftMouseDown,
    leftMouseUp,
    rightMouseDown,
    otherMouseDown,
    mouseMoved,
  };
  Kind kind = Kind::keyDown;
  int64_t keyCode = 0;
  uint64_t flags = 0;
  // The user-data field of the event's source; none when the event carries
  // no key or mouse event of its source (a system-defined event).
  std::optional<int64_t> sourceUserData{};
  friend bool operator==(const MonitoredEvent&, const MonitoredEvent&) = default;
};

// A set of event kinds, one bit per kind.
struct MonitoredKinds {
  uint32_t bits = 0;
  static constexpr uint32_t bit(MonitoredEvent::Kind kind) {
    return 1u << static_cast<uint32_t>(kind);
  }
  constexpr bool has(MonitoredEvent::Kind kind) const { return (bits & bit(kind)) != 0; }
};

class EventMonitors {
 public:
  virtual ~EventMonitors() = default;
  // `heard` is called on the main thread with every event of `kinds` that
  // goes to another application, until the subscription ends; none when
  // the system refuses the monitor.
  [[nodiscard]] virtual std::optional<Subscription> monitorOtherApplications(
      MonitoredKinds kinds, std::function<void(const MonitoredEvent&)> heard) = 0;
};

}  // namespace tavilune::platform
