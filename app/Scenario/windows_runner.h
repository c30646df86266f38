// The steps on Tavilune's own windows (opening the health check or the
// settings, clicking a control by its label, scrolling a window's area,
// keys pressed in a window, closing a window, reading its frame and
// content, drawing it) and the
// conditions the health check reads (a hot key held elsewhere, the key tap
// switched off, secure input).
#pragma once

#include <string>

#include "app/Scenario/keys_runner.h"
#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class WindowsRunner : private StepRunnerBase {
 public:
  WindowsRunner(const RunnerNeeds& needs, const KeysRunner& keys);

  Outcome step(const Action& action);

 private:
  // A click on the element of our open windows that a screen reader calls
  // `label` and that acts (or is of `role`), front window first; one that
  // lies out of the window's view fails, saying so.
  Outcome click(const std::string& label, const char* role);
  // Notches of the wheel over the window's middle, or notch by notch until
  // the control lies in view.
  Outcome scroll(const ScrollWindow& scroll);

  const KeysRunner& keys_;
};

}  // namespace tavilune::app::scenario
