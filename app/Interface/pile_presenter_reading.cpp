// Reading the Flow into the pile's items.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::readFlow() {}
kit::NotifItem PilePresenterModel::item(const core::EntryView&) { return {}; }
bool PilePresenterModel::isDone(const std::string&) const { return false; }
std::vector<std::string> PilePresenterModel::waitingIDs() const { return {}; }

}  // namespace tavilune::app
