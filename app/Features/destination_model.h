// What the application shell and the Flow controller use of Destination Mode.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/Features/destination_hooks.h"
#include "app/Services/destination_mode_coordinator.h"
#include "kit/Destination/form_matching.h"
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

  // Who proposes pairings of copies and fields before the plan by order;
  // none plans by order alone. The matcher outlives the model or is set back
  // to none before it goes. A model that plans only by order ignores it.
  virtual void setMatcher(kit::FormMatching* matcher) { static_cast<void>(matcher); }
  // Set once by the remembered forms; they outlive the model or set empty hooks.
  void setHooks(DestinationHooks hooks) { hooks_ = std::move(hooks); }
  const DestinationHooks& hooks() const { return hooks_; }

  platform::Published<Phase> phase{Phase::idle};
  // A running fill or undo stops at its next check once its `stopAsked` is set.
  DestinationModeCoordinator& mode;
  // Read by the key tap without a lock while a fill or a Fill Forward run goes on.
  std::atomic<bool> fillIsOn{false};
  std::atomic<bool> runElsewhere{false};

 private:
  DestinationHooks hooks_;
};

}  // namespace tavilune::app
