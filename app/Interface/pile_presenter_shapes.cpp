// Paste All As: the shape chooser in the open pile and pasting its shape.
#include <algorithm>

#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_flow_store.h"
#include "base/main_thread.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {

namespace {

// Converts by numeric value, so both enums must list the same shapes with the same values; a shape
// added to one alone would turn into another or into none.
core::PasteShapeKind coreShape(kit::PasteShape shape) {
  return static_cast<core::PasteShapeKind>(static_cast<kit::PasteShape::Value>(shape));
}

}  // namespace

// Puts the chooser on show but pastes nothing; `pasteTheShape` does that later. Each refusal
// returns before `choosing_` is touched, so an earlier choice survives it.
void PilePresenterModel::choosePasteAllAs(std::optional<kit::PasteShape> given) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (models_.flow == nullptr || models_.store == nullptr) return;
  checkConnected();
  const DestinationModel& destinations = connections_->destinations;
  if (destinations.fillIsOn || destinations.runElsewhere) return;
  const PasteFlowStore& store = *models_.store;
  const std::string notPasted(kit::ShapeWords::notPasted);
  if (!store.isOn() || store.statusView().pending == 0) {
    return refuseTheShape("nothingWaits", {.title = notPasted, .message = std::string(kit::ShapeWords::nothingWaits)});
  }
  // A shape given by the caller wins, then the one being chosen, then the last one chosen.
  const kit::PasteShape shape = given ? *given : choosing_ ? *choosing_ : lastShape_;
  const auto preview = store.shapePreview(coreShape(shape));
  if (!preview) {
    return refuseTheShape("notText", {.title = notPasted,
                                      .message = std::string(kit::ShapeWords::notText),
                                      .shorter = std::string(kit::ShapeWords::notTextShorter)});
  }
  // The same minimum as in `shapeChoice`, which would otherwise drop the choice as soon as it was
  // shown.
  if (preview->items < 2) {
    return refuseTheShape("oneWaits", {.title = notPasted, .message = std::string(kit::ShapeWords::oneWaits)});
  }
  needs_.journal.record("pile.intent", {{"name", "pasteAllAs." + std::string(shape.rawValue())}});
  if (forward_) {
    setForward(std::nullopt);
    connections_->onForwardLeft();
  }
  choosing_ = shape;
  lastShape_ = shape;
  // `shapeChoice` gives nothing while finding is on, so finding must end before the refresh.
  stopFinding(false);
  letGoOfThePointed();
  if (pileState != PileState::open) {
    reveal();
    openPile("pasteAllAs", false);
  }
  refresh(true);
}

// Reads the store without a check, so callers must have made sure it is attached.
void PilePresenterModel::refuseTheShape(std::string_view reason, const kit::NotifNotice& notice) {
  needs_.journal.record("shape.refused", {{"reason", reason}});
  say(notice, static_cast<int64_t>(models_.store->statusView().pending), 0);
}

std::optional<kit::ShapeChoice> PilePresenterModel::shapeChoice() const {
  // These conditions hide the chooser without forgetting the choice, so it returns once they end.
  // The resets below drop it for good, as when the Flow is off or fewer than 2 items are left.
  if (!choosing_ || formSays_ || state_.value().isFinding || !query().empty() || isCarrying()) return std::nullopt;
  if (models_.store == nullptr || !models_.store->isOn()) {
    choosing_.reset();
    return std::nullopt;
  }
  const auto preview = models_.store->shapePreview(coreShape(*choosing_));
  if (!preview || preview->items < 2) {
    choosing_.reset();
    return std::nullopt;
  }
  return kit::ShapeChoice{.shape = *choosing_,
                          .items = static_cast<int64_t>(preview->items),
                          .shown = preview->shown,
                          .unpaired = preview->unpaired};
}

// Pastes only the shape the chooser shows now.
void PilePresenterModel::pasteTheShape() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (models_.flow == nullptr) return;
  const std::optional<kit::ShapeChoice> choice = shapeChoice();
  if (!choice) return;
  needs_.journal.record("notif.answer", {{"name", "shape." + std::string(choice->shape.rawValue())}});
  // `choice` is a separate value, so its shape is still there after the reset. Clearing first
  // means the refresh no longer finds a chooser to show.
  choosing_.reset();
  models_.flow->pasteAll(choice->shape);
  refresh(true);
}

void PilePresenterModel::copyAllAsOneRow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (models_.flow == nullptr) return;
  needs_.journal.record("pile.intent", {{"name", "copyAllAsOneRow"}});
  models_.flow->copyAllAsOneRow();
}

}  // namespace tavilune::app
