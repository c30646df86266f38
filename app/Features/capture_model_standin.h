// A settable, recording stand-in for capture until the real one comes.
#pragma once

#include "app/Features/capture_model.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class CaptureModelStandIn : public CaptureModel {
 public:
  void attach(FlowModel&, PilePresenter&, DestinationModel&) override { calls.add("attach"); }
  void handleCommand() override { calls.add("handleCommand"); }
  void leave(const std::string& reason) override { calls.add("leave", reason); }
  void permissionsLost() override { calls.add("permissionsLost"); }

  CallLog calls;
};

}  // namespace tavilune::app
