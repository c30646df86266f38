// Alerts the application shows: a message, an informative text and buttons,
// either as a sheet on one of our titled windows or application-modal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform {

struct AlertText {
  std::string message;
  std::string informative;
  // In order; the first is the default button.
  std::vector<std::string> buttons;
  friend bool operator==(const AlertText&, const AlertText&) = default;
};

class AlertPanels {
 public:
  virtual ~AlertPanels() = default;
  // Shows the alert on `window`; `done` hears the index of the button chosen, on the main queue.
  virtual void beginSheet(TitledWindow& window, AlertText alert, std::function<void(int)> done) = 0;
  // Runs the alert application-modal; answers the index of the button chosen.
  virtual int runModal(AlertText alert) = 0;
};

}  // namespace tavilune::platform
