/*
 * Answers the pile's input view while something is dragged over the pile, dropped on it or carried
 * out of it. fill() ties the hooks either straight to the presenter or to the private methods
 * here, which read the pasteboard or draw the card before the presenter or the view gets the
 * result. The preview belongs to one drag over the pile and the carried picture to one drag out,
 * so each is dropped when its drag ends.
 */
#include "app/Interface/notif_drops.h"

#include "app/Services/clipboard_reading.h"
#include "kit/Interface/drag_piece.h"
#include "kit/Interface/drag_writers.h"

namespace tavilune::app {

NotifDrops::NotifDrops(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, const platform::Panel& panel)
    : needs_(needs), metrics_(metrics), panel_(panel), preview_(needs_.pasteboardAccess, &needs_.dataDetector) {}

void NotifDrops::fill(PileInputView::Hooks& h) {
  h.acceptsDrop = callbacks_.bindOr(false, [this] { return needs_.presenter.takesDrops(); });
  h.onDrop = callbacks_.bindOr(false, [this](platform::Pasteboard& pasteboard, bool inPlace) {
    return take(pasteboard, inPlace);
  });
  h.onDropHeld = callbacks_.bind([this] { needs_.presenter.openPile("drop", false); });
  h.onDragOver = callbacks_.bind([this](std::optional<ui::Point> at, platform::Pasteboard* pasteboard) {
    dragOver(at, pasteboard);
  });
  h.hasLeftThePile = callbacks_.bindOr(false, [this](ui::Point at) { return needs_.presenter.hasLeftThePile(at); });
  h.dragOut = callbacks_.bindOr(std::optional<PileInputView::DragOut>(),
                                [this](const std::string& id) { return dragOut(id); });
  h.onDragBackOver =
      callbacks_.bind([this](std::optional<ui::Point> at) { needs_.presenter.draggedBackOver(at); });
  h.onDropBack = callbacks_.bindOr(false, [this] { return needs_.presenter.dropBack(); });
  h.onDragOutEnded = callbacks_.bind([this](const std::string& id, bool taken) {
    // Cleared first, so carried() is already empty when the presenter hears that the drag ended.
    dragImage_.reset();
    needs_.presenter.dragOutEnded(id, taken);
  });
}

bool NotifDrops::take(platform::Pasteboard& pasteboard, bool inPlace) {
  std::vector<PilePresenterModel::Dropped> dropped;
  {
    // At most 60 ms, less while a key event waits for its answer.
    auto hold = needs_.pasteboardAccess.hold();
    if (!hold) {
      needs_.presenter.dropNotRead(inPlace);
      return false;
    }
    // Our own write reads as nothing, and a concealed copy as its markers only.
    for (auto& r : ClipboardReading::captureRepresentations(pasteboard, false)) {
      dropped.push_back({.type = std::move(r.type_identifier), .bytes = std::move(r.bytes)});
    }
  }
  // The lock went with the block above, so the presenter does its work without holding the
  // pasteboard.
  preview_.forget();
  if (dropped.empty()) {
    // A drop in place that brought nothing readable still has to end the hover, so the presenter
    // is told the drag is nowhere.
    if (inPlace) needs_.presenter.dragOver(std::nullopt, std::nullopt);
    return false;
  }
  return inPlace ? needs_.presenter.dropInPlace(dropped) : needs_.presenter.dropAtTheEnd(dropped);
}

void NotifDrops::dragOver(std::optional<ui::Point> at, platform::Pasteboard* pasteboard) {
  if (!pasteboard) {
    // The drag left: the next one reads its pasteboard afresh.
    preview_.forget();
    needs_.presenter.dragOver(at, std::nullopt);
    return;
  }
  needs_.presenter.dragOver(at, preview_.of(*pasteboard));
}

bool NotifDrops::drawsDark() const {
  platform::Appearance appearance = needs_.appearance.current();
  // The panel's own look replaces only the name in the system's appearance. With the system in
  // aqua and the panel set to darkAqua the card is drawn dark; with none set on the panel the
  // system decides.
  if (const auto own = panel_.appearance()) appearance.name = *own;
  return appearance.bestMatch({platform::appearanceName::darkAqua, platform::appearanceName::aqua}) ==
         platform::appearanceName::darkAqua;
}

std::optional<PileInputView::DragOut> NotifDrops::dragOut(const std::string& id) {
  std::optional<PilePresenterModel::DragOut> out = needs_.presenter.dragOut(id);
  if (!out) return std::nullopt;
  // Drawn at the scale of the bar's screen; 2 when it is on none.
  const std::optional<platform::Display> screen = needs_.screens.screenOf(panel_.frame());
  const double scale = screen ? screen->backingScale : 2;
  // A copy without a picture goes on with none here; only a card that cannot be drawn at all stops
  // the drag.
  const std::optional<ui::Image> picture =
      out->picture ? ui::Image::decoded(*out->picture, 1) : std::optional<ui::Image>();
  const std::optional<ui::Image> image = kit::DragPiece::image(out->item, drawsDark(), picture, scale, metrics_,
                                                              needs_.presenter.measurer());
  if (!image) return std::nullopt;
  std::vector<platform::PasteboardItem> items = kit::DragWriters::of(out->payload, needs_.workspace);
  if (items.empty()) return std::nullopt;
  // Kept only once the card is drawn and there is something to carry, so a drag that fails above
  // leaves carried() as it was.
  dragImage_ = image;
  return PileInputView::DragOut{
      .items = std::move(items), .image = image->size(), .margin = kit::DragPiece::margin(), .grab = out->grab};
}

}  // namespace tavilune::app
