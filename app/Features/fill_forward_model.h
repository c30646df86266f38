// What the application shell uses of Fill Forward.
#pragma once

#include <functional>
#include <string>

#include "kit/Interface/notif_notice.h"

namespace tavilune::app {

class FlowModel;

class FillForwardModel {
 public:
  // What the composition root connects once, all of it required.
  struct Connections {
    FlowModel& flow;
    std::function<void(const kit::NotifNotice&)> refuse;
    std::function<void()> openPile;
    std::function<void()> closePile;
    std::function<void(bool)> onRunChanged;
  };

  virtual ~FillForwardModel() = default;

  virtual void connect(Connections connections) = 0;
  // Opens the Fill Forward chooser; `source` is journalled.
  virtual void open(const std::string& source) = 0;
  virtual void pileClosed() = 0;

  bool isRunning = false;
  bool stopAsked = false;
};

}  // namespace tavilune::app
