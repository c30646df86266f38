// What the application shell and the Flow controller use of Destination Mode.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "app/Services/destination_mode_coordinator.h"
#include "platform/published.h"

namespace tavilune::app {

class FlowModel;
class PilePresenter;

class DestinationModel {
 public:
  // `mode` runs the mode's fills and undoes; it outlives the model.
  explicit DestinationModel(DestinationModeCoordinator& mode) : mode(mode) {}
  enum class Phase : uint8_t { idle, picking, plan, filling, result, undoing };

  // What the composition root connects once, all of it required.
  struct Connections {
    // The Flow changed under an open session.
    std::function<void()> onFlowChanged;
  };

  virtual ~DestinationModel() = default;

  virtual void attach(FlowModel& flow, PilePresenter& notif) = 0;
  virtual void connect(Connections connections) = 0;
  // In idle, plan or result starts a new pick; in picking leaves; ignored while filling.
  virtual void handleShortcut() = 0;
  // Ends the mode for a reason word; nothing when idle.
  virtual void leave(const std::string& reason) = 0;
  // Leaves with "permission" while picking or running without Accessibility.
  virtual void permissionsLost() = 0;
  // Re-checks an open session after the Flow changed.
  virtual void prune() = 0;
  virtual bool canUndoFill() const = 0;
  // While true, the end of the Flow waits: the bar neither says nor asks it.
  virtual bool holdsTheFlowsEnd() const = 0;
  virtual void undoFill(const std::string& source) = 0;

  platform::Published<Phase> phase{Phase::idle};
  // A running fill or undo stops at its next check once its `stopAsked` is set.
  DestinationModeCoordinator& mode;
  // Read by the key tap without a lock while a fill or a Fill Forward run goes on.
  std::atomic<bool> fillIsOn{false};
  std::atomic<bool> runElsewhere{false};
};

}  // namespace tavilune::app
