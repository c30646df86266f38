// Paste All As: the shape chooser and its paste.
#include "app/Interface/pile_presenter_model.h"

namespace tavilune::app {

void PilePresenterModel::choosePasteAllAs(std::optional<kit::PasteShape>) {}
std::optional<kit::ShapeChoice> PilePresenterModel::shapeChoice() const { return std::nullopt; }
void PilePresenterModel::pasteTheShape() {}
void PilePresenterModel::copyAllAsOneRow() {}

}  // namespace tavilune::app
