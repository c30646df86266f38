// What a run prints: each step with its line, a failed step with what was
// expected and found, the journal's events not printed yet and the fields.
#pragma once

#include <cstdint>
#include <ostream>

#include "app/Scenario/scenario.h"
#include "app/Scenario/scenario_application.h"
#include "app/Scenario/step_outcome.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

class ScenarioReport {
 public:
  ScenarioReport(std::ostream& out, platform::sim::Desktop& desktop, const ScenarioApplication& application);

  void step(const Step& step);
  void fail(const Step& step, const Mismatch& mismatch);
  // The events since the last time the journal was printed.
  void journal();
  void fields();

 private:
  std::ostream& out_;
  platform::sim::Desktop& desktop_;
  const ScenarioApplication& application_;
  uint64_t journalPrinted_ = 0;
};

}  // namespace tavilune::app::scenario
