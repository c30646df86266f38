// Expectations on the desktop and on what Tavilune's Flow, bar and journal
// say: the fields, the clipboard, the Flow, the journal, the application in
// front, what was opened, alerts, stored preferences, the bar and the pile.
#pragma once

#include <string>

#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class ChecksRunner : private StepRunnerBase {
 public:
  explicit ChecksRunner(const RunnerNeeds& needs);

  // Whether the expectation holds now.
  Outcome check(const Expectation& expectation);

 private:
  // A stored preference as a scenario writes it: "true", "false", a number, a text or "absent".
  std::string preferenceText(const std::string& key) const;
  std::string clipboardText();
  Outcome checkField(const ExpectField& expectation);
  Outcome checkJournal(const ExpectJournal& expectation);
  Outcome checkFront(const ExpectFront& expectation);
  Outcome checkBar(const ExpectBar& expectation);
};

}  // namespace tavilune::app::scenario
