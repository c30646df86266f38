// The health-check window's content: its title strip, the headline and
// lede, one row per part of the machinery with a mark saying whether it
// works, the small print, and "Show Report" and "Run Again". Every control
// sends one intent; the view draws only the state it is given.
#pragma once

#include <functional>

#include "paper/HealthCheck/health_check_state.h"
#include "ui/node.h"

namespace tavilune::paper {

// The round mark of a row: a check on a filled disc when the part works,
// "!" in a ring when it does not. Hidden from screen readers.
struct HealthMark {
  bool works = true;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const HealthMark&, const HealthMark&) = default;
};

ui::Node HealthCheckTitleBar();
// One row; spoken as one container labelled "name, state".
ui::Node HealthCheckRowView(const HealthCheckRow& row, std::function<void()> fix);

struct HealthCheckView {
  static constexpr double width = 470;
  static constexpr const char* title = "Health Check";
  // The content for the state the model holds now; its controls send to the model.
  static ui::Node of(HealthCheckPaperModel& model);
  static ui::Node of(const HealthCheckState& state, std::function<void(const HealthCheckIntent&)> send);
};

}  // namespace tavilune::paper
