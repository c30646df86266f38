// The steps of a spreadsheet and its cells, of a field that keeps the focus
// on Tab, of the event monitors refused and of Fill Forward's chooser.
#pragma once

#include <optional>
#include <string>

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class ForwardRunner : private StepRunnerBase {
 public:
  explicit ForwardRunner(const RunnerNeeds& needs);

  // None for a step of another family.
  std::optional<Outcome> step(const Action& action);

 private:
  Outcome clickTheChooser(const std::string& label);
};

}  // namespace tavilune::app::scenario
