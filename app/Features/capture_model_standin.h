// A settable, recording stand-in for capture until the real one comes.
#pragma once

#include "app/Features/capture_model.h"
#include "app/Support/call_log.h"
#include "base/check.h"
#include "platform/defaults.h"

namespace tavilune::app {

class CaptureModelStandIn : public CaptureModel {
 public:
  CaptureModelStandIn(platform::System& system, const platform::Defaults& defaults)
      : screenAccess_(system), defaults_(defaults) {}

  void attach(FlowModel&, PilePresenter&, DestinationModel&) override { calls.add("attach"); }
  void connect(Connections given) override {
    TAVILUNE_CHECK(given.openPermissions);
    connections = std::move(given);
  }
  void handleCommand() override { calls.add("handleCommand"); }
  void leave(const std::string& reason) override { calls.add("leave", reason); }
  void permissionsLost() override { calls.add("permissionsLost"); }
  const ScreenAccess& screenAccess() const override { return screenAccess_; }
  bool wasAsked() const override { return defaults_.boolean(screenAskedKey); }

  CallLog calls;
  std::optional<Connections> connections;

 private:
  ScreenAccess screenAccess_;
  const platform::Defaults& defaults_;
};

}  // namespace tavilune::app
