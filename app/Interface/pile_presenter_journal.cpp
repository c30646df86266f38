// Ending the find field from outside the pile.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::stopFinding(bool) {
  if (!state_.value().isFinding && query_.empty()) return;
  query_.clear();
  pointed_.reset();
  publish([](State& s) { s.isFinding = false; });
  if (pileState == PileState::open) rebuild(ui::Curve::easeInOut(needs_.metrics.motion.reduced));
  refresh(true);
}

}  // namespace tavilune::app
