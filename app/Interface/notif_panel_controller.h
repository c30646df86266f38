// What the application delegate uses of the bar's panels.
#pragma once

namespace tavilune::app {

class NotifPanelController {
 public:
  virtual ~NotifPanelController() = default;
  // Puts the bar back at its home place.
  virtual void putBackAtTheBottom() = 0;
};

}  // namespace tavilune::app
