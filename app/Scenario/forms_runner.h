// The steps of the remembered-forms file: what it holds, its mode and a
// damaged one; and the answer to an alert.
#pragma once

#include <optional>

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class FormsRunner : private StepRunnerBase {
 public:
  explicit FormsRunner(const RunnerNeeds& needs);

  // None for a step of another family.
  std::optional<Outcome> step(const Action& action);
};

}  // namespace tavilune::app::scenario
