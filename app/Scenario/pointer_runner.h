// The steps of the person's pointer on the bar and the open pile, moving the
// bar and the cards, displays coming and going, restarts and what a screen
// reader is given.
#pragma once

#include <optional>

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app {
class NotifPanelController;
}

namespace tavilune::app::scenario {

class PointerRunner : private StepRunnerBase {
 public:
  explicit PointerRunner(const RunnerNeeds& needs);

  // None for a step of another family.
  std::optional<Outcome> step(const Action& action);

 private:
  Outcome onThePanels(const Action& action, NotifPanelController& panels);
  Outcome displays(const Action& action);
};

}  // namespace tavilune::app::scenario
