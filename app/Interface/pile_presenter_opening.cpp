// Opening, pulling and closing the pile.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::perform(const Intent&) {}
void PilePresenterModel::openPile(const std::string&, bool) {}
void PilePresenterModel::closePile(const std::string&, bool) {}
void PilePresenterModel::pull(double) {}
void PilePresenterModel::endPull(bool) {}
void PilePresenterModel::begin() {}
void PilePresenterModel::finishClosing() {}

}  // namespace tavilune::app
