// A settable, recording stand-in for Destination Mode until the real one comes.
#pragma once

#include "app/Features/destination_model.h"
#include "app/Support/call_log.h"
#include "base/check.h"

namespace tavilune::app {

// Stands where Destination Mode would and does none of its work: commands are logged in calls, and
// the question whether a fill can be undone is answered from a field the test sets. The Flow and
// the bar handed to attach are kept as plain pointers, not owned, and connect keeps the callbacks
// so that a test can fire them itself.
class DestinationModelStandIn : public DestinationModel {
 public:
  using DestinationModel::DestinationModel;
  void attach(FlowModel& flow, PilePresenter& notif) override {
    attachedFlow = &flow;
    attachedNotif = &notif;
    calls.add("attach");
  }
  void connect(Connections given) override {
    // A connection without this callback stops the test here, not later when the callback is
    // fired.
    TAVILUNE_CHECK(given.onFlowChanged);
    connections = std::move(given);
  }
  void handleShortcut() override { calls.add("handleShortcut"); }
  void leave(const std::string& reason) override { calls.add("leave", reason); }
  void permissionsLost() override { calls.add("permissionsLost"); }
  void prune() override { calls.add("prune"); }
  bool canUndoFill() const override { return canUndo; }
  bool holdsTheFlowsEnd() const override { return false; }
  void undoFill(const std::string& source) override { calls.add("undoFill", source); }

  CallLog calls;
  bool canUndo = false;
  FlowModel* attachedFlow = nullptr;
  PilePresenter* attachedNotif = nullptr;
  std::optional<Connections> connections;
};

}  // namespace tavilune::app
