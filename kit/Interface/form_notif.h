// One line a feature model has the bar say (Destination Mode, the remembered
// forms, Fill Forward), with what its button, Escape and body do.
#pragma once

#include <functional>

#include "kit/Interface/notif_content.h"

namespace tavilune::kit {

struct FormNotif {
  NotifContent content;
  // Run when the person takes the line's button.
  std::function<void()> answer{};
  // Run when the person presses Escape while the line shows.
  std::function<void()> escape{};
  // Run when the person presses the line's body.
  std::function<void()> body{};
};

}  // namespace tavilune::kit
