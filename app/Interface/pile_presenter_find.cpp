// Finding in the open pile.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::startFinding() {}
void PilePresenterModel::find(const std::string&) {}
std::vector<kit::PileItem> PilePresenterModel::matches() const { return {}; }
void PilePresenterModel::takeFirstFound(bool) {}

}  // namespace tavilune::app
