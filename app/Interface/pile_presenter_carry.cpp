// Carrying a card in the pile and landing it.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::carryTick(ui::Point, double) {}
void PilePresenterModel::land(std::optional<ui::Point>) {}
bool PilePresenterModel::aim(kit::PileScene::Carry&, ui::Point, int64_t) const { return false; }
void PilePresenterModel::carryNearAnEnd(ui::Point, double) {}
bool PilePresenterModel::notifIsAPlace() const { return nextItem_.has_value() && !formSays_.has_value(); }

}  // namespace tavilune::app
