// Tavilune's own life and commands: its settings and excluded applications,
// quitting, launching again, a second launch, the bar clicked or sent away,
// Paste What Fits from the More menu and finding in the pile.
#pragma once

#include <optional>

#include "app/Scenario/keys_runner.h"
#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class TaviluneRunner : private StepRunnerBase {
 public:
  TaviluneRunner(const RunnerNeeds& needs, KeysRunner& keys);

  // None for a step of another family.
  std::optional<Outcome> step(const Action& action);

 private:
  // Opens the pile's find field and types into it.
  Outcome find(const Find& find);

  // The find field is typed into as the person types.
  KeysRunner& keys_;
};

}  // namespace tavilune::app::scenario
