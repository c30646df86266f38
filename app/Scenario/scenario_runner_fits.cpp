// Paste What Fits started as the More menu starts it; what follows (the
// paste, or the bar's proposal or reason) is looked at by later steps.
#include <variant>

#include "app/Scenario/scenario_runner.h"

namespace tavilune::app::scenario {

std::optional<ScenarioRunner::Outcome> ScenarioRunner::fitsStep(const Action& action) {
  if (!std::holds_alternative<ChoosePasteWhatFits>(action)) return std::nullopt;
  if (!application_.running()) return Outcome{Mismatch{"Tavilune running", "it does not run"}};
  if (!application_.pasteWhatFits()) return Outcome{Mismatch{"an application with Paste What Fits", "none"}};
  settle();
  return Outcome{};
}

}  // namespace tavilune::app::scenario
