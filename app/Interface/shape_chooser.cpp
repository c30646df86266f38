// Paste All As: the shape chooser and pasting its shape.
#include "app/Interface/shape_chooser.h"

#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/bar_timed_facts.h"
#include "app/Interface/feature_sayings.h"
#include "app/Services/paste_flow_store.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {

namespace {

// Converts by number, so the two enums must give each shape the same value. Reordering one of them
// alone would preview a different shape from the one chosen.
core::PasteShapeKind coreShape(kit::PasteShape shape) {
  return static_cast<core::PasteShapeKind>(static_cast<kit::PasteShape::Value>(shape));
}

}  // namespace

ShapeChooser::ShapeChooser(BarSide& side, Hooks hooks) : side_(side), hooks_(std::move(hooks)) {
  // An empty hook stops here at construction instead of throwing later, when it is first called.
  TAVILUNE_CHECK(hooks_.destinations && hooks_.onForwardLeft && hooks_.query && hooks_.letGoOfThePointed);
}

void ShapeChooser::choose(std::optional<kit::PasteShape> given) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (side_.models.flow == nullptr || side_.models.store == nullptr) return;
  const DestinationModel& destinations = hooks_.destinations();
  if (destinations.fillIsOn || destinations.runElsewhere) return;
  const PasteFlowStore& store = *side_.models.store;
  const std::string notPasted(kit::ShapeWords::notPasted);
  if (!store.isOn() || store.statusView().pending == 0) {
    return refuse("nothingWaits", {.title = notPasted, .message = std::string(kit::ShapeWords::nothingWaits)});
  }
  // With no shape given and none being chosen, the last one is used, which starts as lines. It
  // outlives forget(), so reopening the chooser brings back the shape shown before.
  const kit::PasteShape shape = given ? *given : choosing_ ? *choosing_ : lastShape_;
  const auto preview = store.shapePreview(coreShape(shape));
  if (!preview) {
    return refuse("notText", {.title = notPasted,
                              .message = std::string(kit::ShapeWords::notText),
                              .shorter = std::string(kit::ShapeWords::notTextShorter)});
  }
  // A shape joins copies, so one is not enough: a preview of 1 item is refused and one of 2 goes
  // on. A refusal leaves an earlier choice as it was.
  if (preview->items < 2) {
    return refuse("oneWaits", {.title = notPasted, .message = std::string(kit::ShapeWords::oneWaits)});
  }
  side_.journal.record("pile.intent", {{"name", "pasteAllAs." + std::string(shape.rawValue())}});
  FeatureSayings& sayings = *side_.parts.sayings;
  // Fill Forward's chooser gives way to this one, and its hook is told only if it was open.
  if (sayings.forward()) {
    sayings.setForward(std::nullopt);
    hooks_.onForwardLeft();
  }
  // Set before the pile opens and the presenter refreshes, so that choice() already finds a shape
  // to show.
  choosing_ = shape;
  lastShape_ = shape;
  // choice() shows nothing while finding or while the query holds text, so finding ends first.
  side_.presenter.stopFinding(false);
  hooks_.letGoOfThePointed();
  if (!side_.pileIsOpen()) {
    side_.presenter.reveal();
    side_.presenter.openPile("pasteAllAs", false);
  }
  side_.presenter.refresh(true);
}

void ShapeChooser::refuse(std::string_view reason, const kit::NotifNotice& notice) {
  side_.journal.record("shape.refused", {{"reason", reason}});
  side_.parts.facts->say(notice);
}

std::optional<kit::ShapeChoice> ShapeChooser::choice() const {
  // These cases hide the chooser but keep choosing_, so it shows again once they pass. The two
  // below reset it, which closes the chooser for good until choose() runs again.
  if (!choosing_ || side_.parts.sayings->formSays() || side_.state().isFinding || !hooks_.query().empty() ||
      side_.presenter.isCarrying()) {
    return std::nullopt;
  }
  const PasteFlowStore* store = side_.models.store;
  if (store == nullptr || !store->isOn()) {
    choosing_.reset();
    return std::nullopt;
  }
  const auto preview = store->shapePreview(coreShape(*choosing_));
  if (!preview || preview->items < 2) {
    choosing_.reset();
    return std::nullopt;
  }
  return kit::ShapeChoice{.shape = *choosing_,
                          .items = static_cast<int64_t>(preview->items),
                          .shown = preview->shown,
                          .unpaired = preview->unpaired};
}

void ShapeChooser::pasteTheShape() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (side_.models.flow == nullptr) return;
  // Reads the preview afresh, so if fewer than two items are left by now, nothing is pasted or
  // journalled.
  const std::optional<kit::ShapeChoice> choice = this->choice();
  if (!choice) return;
  side_.journal.record("notif.answer", {{"name", "shape." + std::string(choice->shape.rawValue())}});
  // Closes the chooser before pasting; the local choice is a copy and still holds the shape.
  choosing_.reset();
  side_.models.flow->pasteAll(choice->shape);
  side_.presenter.refresh(true);
}

void ShapeChooser::copyAllAsOneRow() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (side_.models.flow == nullptr) return;
  side_.journal.record("pile.intent", {{"name", "copyAllAsOneRow"}});
  side_.models.flow->copyAllAsOneRow();
}

}  // namespace tavilune::app
