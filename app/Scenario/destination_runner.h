// Destination Mode's steps: how another application's form answers, its
// window, the More menu, the person's pointer over the screen, the bar's
// button, the marks drawn on the fields and the screen reader.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/Scenario/pointer_runner.h"
#include "app/Scenario/scenario.h"
#include "app/Scenario/step_runner_base.h"

namespace tavilune::app::scenario {

class DestinationRunner : private StepRunnerBase {
 public:
  DestinationRunner(const RunnerNeeds& needs, PointerRunner& pointer);

  // None for a step of another family.
  std::optional<Outcome> step(const Action& action);
  Outcome checkMark(const ExpectMark& expectation);
  Outcome checkNoBarLine();

 private:
  Outcome pointerOnScreen(const PointerOnScreen& pointer);
  // The middle of the application's field (y down from the top of the main display).
  std::variant<platform::Point, Mismatch> spotOnScreen(const Spot& spot, const std::optional<std::string>& app);

  // The bar's button is pressed as the pointer steps press it.
  PointerRunner& pointer_;
};

}  // namespace tavilune::app::scenario
