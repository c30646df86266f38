// The Yes key and the bar's yes button.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

std::optional<std::string> PilePresenterModel::yesButton() const { return std::nullopt; }
std::optional<double> PilePresenterModel::followTheYesKey(bool, double) { return std::nullopt; }
void PilePresenterModel::yesKeyPressed() {}
void PilePresenterModel::answerTheOffer() {}
void PilePresenterModel::tellTheTapAboutEscape() {}

}  // namespace tavilune::app
