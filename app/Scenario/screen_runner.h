// Pictures of the simulated screen with Tavilune's windows on it.
#pragma once

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class ScreenRunner : private StepRunnerBase {
 public:
  explicit ScreenRunner(const RunnerNeeds& needs);

  Outcome picture(const SaveScreenPicture& picture);
};

}  // namespace tavilune::app::scenario
