// Drives the simulated desktop through a scenario's steps as the person
// would, and prints what happened: each step, the journal's events and the
// fields' texts at the end. The application under test is injected.
//
// The runner hands each step to the runner of its family and keeps the run's
// order: Tavilune started once, how it starts said before, and quit at the end.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/Scenario/checks_runner.h"
#include "app/Scenario/desktop_runner.h"
#include "app/Scenario/destination_runner.h"
#include "app/Scenario/drags_runner.h"
#include "app/Scenario/forms_runner.h"
#include "app/Scenario/forward_runner.h"
#include "app/Scenario/keys_runner.h"
#include "app/Scenario/pointer_runner.h"
#include "app/Scenario/scenario.h"
#include "app/Scenario/scenario_application.h"
#include "app/Scenario/scenario_report.h"
#include "app/Scenario/screen_runner.h"
#include "app/Scenario/step_outcome.h"
#include "app/Scenario/step_pace.h"
#include "app/Scenario/step_runner_base.h"
#include "app/Scenario/tavilune_runner.h"
#include "app/Scenario/windows_runner.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

class ScenarioRunner {
 public:
  // Pictures the steps name by a relative path are written in `pictures`
  // (empty: the current folder).
  ScenarioRunner(platform::sim::Desktop& desktop, ScenarioApplication& application,
                 std::ostream& out, std::filesystem::path pictures = {});

  // Every step in order, stopping at the first that fails; then the journal
  // and the fields. 0 when every step passed, 1 otherwise.
  int run(const Scenario& scenario);
  // One step, printed; false (with what was expected and found) when it failed.
  bool perform(const Step& step);
  // Quits the application and prints the journal's events and the fields.
  void finish();

 private:
  void startOnce();
  Outcome act(const Action& action);
  // Whether the expectation holds now, asked of the runner of its family.
  Outcome check(const Expectation& expectation);
  // The steps that look into Tavilune itself, tried family by family.
  Outcome onTavilune(const Action& action);

  ScenarioApplication& application_;
  StepPace pace_;
  ScenarioReport report_;
  RunnerNeeds needs_;
  KeysRunner keys_;
  ChecksRunner checks_;
  DesktopRunner desktopSteps_;
  WindowsRunner windows_;
  ScreenRunner screen_;
  DragsRunner drags_;
  PointerRunner pointer_;
  DestinationRunner destination_;
  FormsRunner forms_;
  ForwardRunner forward_;
  TaviluneRunner tavilune_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace tavilune::app::scenario
