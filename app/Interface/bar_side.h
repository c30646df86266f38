// What the bar's collaborators stand on: the presenter's services and models,
// the presenter itself for its public members (its published state, the pile's
// state, the settings wiring's hooks, `shownUntil`) and one another.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Interface/bar_parts.h"
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

struct BarSide {
  const kit::PileMetrics& metrics;
  platform::Executor& executor;
  kit::Journal& journal;
  const ui::TextMeasurer& measurer;
  // Names the kinds of copies; none where kinds come from the copy alone.
  const platform::DataDetector* detector;
  // The Next command's chord as shown, none when it has none.
  std::function<std::optional<std::string>()> nextChord;
  const PilePresenterModels& models;
  PilePresenterModel& presenter;
  BarParts& parts;

  const PilePresenterState& state() const { return presenter.state().value(); }
  double now() const { return presenter.now(); }
  bool pileIsOpen() const { return presenter.pileState == PilePresenter::PileState::open; }
};

}  // namespace tavilune::app
