// The end of the Flow on the bar once everything was pasted.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::allPasted() {}
void PilePresenterModel::followTheEndOfTheFlow(bool, bool, bool, double) {}
void PilePresenterModel::turnFlowOffAfterItsLastPaste() {}
void PilePresenterModel::cancelTheFlowsEnd() {}

}  // namespace tavilune::app
