// The steps on the rest of the desktop: other applications launched, brought
// to the front and focused, the system's permissions, secure input, the Screen
// Recording prompt, its version and writing direction, and a clipboard that
// refuses writes or is written during a paste.
#pragma once

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class DesktopRunner : private StepRunnerBase {
 public:
  explicit DesktopRunner(const RunnerNeeds& needs);

  Outcome step(const Action& action);
};

}  // namespace tavilune::app::scenario
