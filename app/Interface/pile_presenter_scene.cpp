// The open pile's scene and its rebuild.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

kit::PileScene PilePresenterModel::currentScene() const { return {}; }
void PilePresenterModel::rebuild(std::optional<ui::Curve>) {}

}  // namespace tavilune::app
