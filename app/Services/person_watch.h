// Whether the person took the keyboard or the mouse back while the
// application types into another application's form for them: presses seen
// going to other applications, and the system's counts of key-downs and
// mouse-downs since the watch began against the keys the application sent
// itself. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/weak_callbacks.h"
#include "platform/clock.h"
#include "platform/event_monitors.h"
#include "platform/events.h"
#include "platform/executor.h"

namespace tavilune::app {

class PersonWatching {
 public:
  virtual ~PersonWatching() = default;
  // Starts a watch afresh; called again, it restarts it.
  virtual void begin() = 0;
  // Harmless when not watching.
  virtual void end() = 0;
  // One key the application sent itself (a paste or a Delete).
  virtual void noteOwnPaste() = 0;
  virtual bool hasActed() const = 0;
};

class PersonWatch final : public PersonWatching {
 public:
  struct Needs {
    platform::EventMonitors& monitors;
    const platform::KeyEvents& keys;
    const platform::Clock& clock;
    platform::Queue& main;
    // The key code that types V on the current layout.
    std::function<int64_t()> pasteKeyCode;
    // The tag every synthetic key of the application carries.
    int64_t ownTag = 0;
  };

  // An own key arriving untagged this soon after an own paste is not the person's.
  static constexpr platform::Nanoseconds ownKeyEcho = std::chrono::milliseconds(300);
  // Key-downs and the three mouse-downs; modifier changes, releases,
  // drags and moves are not watched.
  static constexpr platform::MonitoredKinds watched{
      platform::MonitoredKinds::bit(platform::MonitoredEvent::Kind::keyDown) |
      platform::MonitoredKinds::bit(platform::MonitoredEvent::Kind::leftMouseDown) |
      platform::MonitoredKinds::bit(platform::MonitoredEvent::Kind::rightMouseDown) |
      platform::MonitoredKinds::bit(platform::MonitoredEvent::Kind::otherMouseDown)};

  explicit PersonWatch(Needs needs);

  void begin() override;
  void end() override;
  void noteOwnPaste() override;
  bool hasActed() const override;

  bool isWatching() const { return monitor_.has_value(); }

 private:
  static constexpr std::array<platform::MouseButton, 3> buttons{
      platform::MouseButton::left, platform::MouseButton::right, platform::MouseButton::other};

  void heard(const platform::MonitoredEvent& event);
  std::array<uint32_t, 3> mouseDowns() const;

  Needs needs_;
  std::optional<platform::Subscription> monitor_;
  bool seen_ = false;
  uint32_t ownPastes_ = 0;
  std::optional<platform::Nanoseconds> lastOwnPaste_;
  uint32_t keysAtBegin_ = 0;
  std::array<uint32_t, 3> mouseAtBegin_{};
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
