// The mouse as the bar's pointer watch reads it: where it is now, and the
// presses of its buttons that go to other applications.
#pragma once

#include <functional>
#include <optional>

#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/published.h"
#include "platform/view.h"

namespace tavilune::platform {

class Mouse {
 public:
  virtual ~Mouse() = default;
  // On the screen, y up.
  virtual Point location() const = 0;
  // `pressed` hears every button press that goes to another application
  // (never one on our windows) until the subscription ends; none when the
  // system refuses the monitor.
  virtual std::optional<Subscription> monitorOtherApplicationsPresses(
      std::function<void(MouseButton)> pressed) = 0;
};

}  // namespace tavilune::platform
