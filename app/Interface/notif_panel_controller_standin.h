// A recording stand-in for the bar's panels until the real ones come.
#pragma once

#include "app/Interface/notif_panel_controller.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class NotifPanelControllerStandIn : public NotifPanelController {
 public:
  void putBackAtTheBottom() override { calls.add("putBackAtTheBottom"); }

  CallLog calls;
};

}  // namespace tavilune::app
