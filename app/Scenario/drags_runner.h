// The drags of copies: a card of the open pile carried out over another
// application's field, another application's text dragged into the pile,
// and a drag over another application's window.
#pragma once

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class DragsRunner : private StepRunnerBase {
 public:
  explicit DragsRunner(const RunnerNeeds& needs);

  // Out of the pile and into it.
  Outcome step(const Action& action);
  // Over another application's window: Tavilune need not run.
  Outcome dragOver(const DragOver& over);
};

}  // namespace tavilune::app::scenario
