// A settable, recording stand-in for capture until the real one comes.
#pragma once

#include "app/Features/capture_model.h"
#include "app/Support/call_log.h"
#include "base/check.h"

namespace tavilune::app {

class CaptureModelStandIn : public CaptureModel {
 public:
  void attach(FlowModel&, PilePresenter&, DestinationModel&) override { calls.add("attach"); }
  void connect(Connections given) override {
    TAVILUNE_CHECK(given.openPermissions);
    connections = std::move(given);
  }
  void handleCommand() override { calls.add("handleCommand"); }
  void leave(const std::string& reason) override { calls.add("leave", reason); }
  void permissionsLost() override { calls.add("permissionsLost"); }

  CallLog calls;
  std::optional<Connections> connections;
};

}  // namespace tavilune::app
