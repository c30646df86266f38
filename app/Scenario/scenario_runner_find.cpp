// Finding in the open pile: the find field opened and typed into.
#include "app/Scenario/scenario_runner.h"

namespace tavilune::app::scenario {

ScenarioRunner::Outcome ScenarioRunner::find(const Find& s) {
  if (!application_.running()) return Mismatch{"Tavilune running", "it does not run"};
  if (!application_.startFinding()) return Mismatch{"the bar on the screen", "no bar shown"};
  // The pile may open first; the field takes the keyboard once it is open.
  for (int tries = 0; tries < 40; ++tries) {
    const auto bar = application_.bar();
    if (bar && bar->finding) return type(s.text);
    pass(std::chrono::milliseconds(50));
  }
  return Mismatch{"the find field taking the keyboard", "it did not"};
}

}  // namespace tavilune::app::scenario
