// Pile hits, card actions, lid commands and Escape layer by layer.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::handle(const kit::PilePointer::Event&, double) {}
void PilePresenterModel::activate(const kit::PileHit&) {}
void PilePresenterModel::run(kit::LidCommand) {}
void PilePresenterModel::run(kit::CardAction, const std::string&) {}
void PilePresenterModel::escapeKeyPressed() {}
void PilePresenterModel::escape() {}
void PilePresenterModel::setForward(std::optional<kit::ForwardChooser> chooser) { forward_ = std::move(chooser); }

}  // namespace tavilune::app
