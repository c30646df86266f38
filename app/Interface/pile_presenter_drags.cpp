// Dragging copies out of the pile and into it.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

bool PilePresenterModel::hasLeftThePile(ui::Point) const { return false; }
std::optional<PilePresenterModel::DragOut> PilePresenterModel::dragOut(const std::string&) {
  return std::nullopt;
}
void PilePresenterModel::draggedBackOver(std::optional<ui::Point>) {}
bool PilePresenterModel::dropBack() { return false; }
void PilePresenterModel::dragOutEnded(const std::string&, bool) {}
void PilePresenterModel::dragOver(std::optional<ui::Point>, std::optional<kit::PileItem>) {}
bool PilePresenterModel::dropInPlace(const std::vector<Dropped>&) { return false; }

}  // namespace tavilune::app
