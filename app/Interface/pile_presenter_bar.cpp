// The bar's refresh: the facts it says, how long it stays, its timer.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::refresh(bool) {}
void PilePresenterModel::extendShown(const kit::NotifState&, double) {}
void PilePresenterModel::schedule(std::optional<double>) {}

}  // namespace tavilune::app
