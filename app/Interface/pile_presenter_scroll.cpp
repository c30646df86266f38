// Scrolling the open pile.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::scrolled(double, bool) {}
void PilePresenterModel::scrollBy(int64_t, const std::string&) {}
void PilePresenterModel::backToNext(const std::string&) {}
void PilePresenterModel::settle(const std::string&) {}
void PilePresenterModel::settleSoon() {}
void PilePresenterModel::journalScroll(const std::string&) {}

}  // namespace tavilune::app
