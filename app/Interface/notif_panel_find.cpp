// The find field over the open pile's find row: a one-line field in a panel
// of its own that takes the keyboard only while finding, hands what is typed
// to the presenter and takes Escape a layer at a time.
#include <cmath>

#include "app/Interface/notif_panel_controller.h"
#include "kit/Interface/find_keys.h"
#include "platform/text_field.h"

namespace tavilune::app {

void NotifPanelController::setUpTheFindField() {
  finder_->setOnEscape(callbacks_.bindOr<bool>(false, [this] {
    if (!state().isFinding) return false;
    escapeInFind();
    return true;
  }));
  // The person clicked into another application or window: finding ends.
  finder_->setOnResignKey(callbacks_.bind([this] {
    if (state().isFinding) needs_.presenter.stopFinding(true);
  }));
  platform::TextField& field = *field_;
  field.fontSize = metrics_.type.find;
  field.truncatesHead = true;
  field.onChange = callbacks_.bind([this] { needs_.presenter.find(field_->string); });
  field.onReturn = callbacks_.bind([this] { needs_.presenter.takeFirstFound(true); });
  field.onAlternateReturn = callbacks_.bind([this] { needs_.presenter.takeFirstFound(false); });
  field.onEscape = callbacks_.bind([this] { escapeInFind(); });
  // No Edit menu sends the field its actions: it takes the chords itself.
  field.onKeyEquivalent = callbacks_.bindOr<bool>(false, [this](const platform::KeyPress& key) {
    return kit::FindKeys::send(key, *finder_);
  });
  finder_->contentView().setSubviews({field_});
  finder_->setAlpha(1);
}

void NotifPanelController::setFinding(bool finding) {
  if (finding) {
    if (!state().isFinding || !openZone_) return;
    field_->string.clear();
    placeTheFindField();
    panel_->addChildWindow(*finder_);
    finder_->setTakesKeyboard(true);
    finder_->orderFront();
    finder_->makeKey();
    finder_->makeFirstResponder(field_.get());
    field_->typesOnlyWhatIsTyped();
    placeThePresses();
    return;
  }
  if (!finder_->isVisible()) return;
  hideTheFindField();
  placeThePresses();
}

// Finding ended, or the pile closed: the find panel gives the keyboard back.
void NotifPanelController::hideTheFindField() {
  panel_->removeChildWindow(*finder_);
  finder_->makeFirstResponder(nullptr);
  finder_->orderOut();
  finder_->setTakesKeyboard(false);
  field_->string.clear();
}

void NotifPanelController::placeTheFindField() {
  if (!laid_ || !openZone_) return;
  const auto& slots = laid_->slots;
  const auto find = std::find_if(slots.begin(), slots.end(), [](const kit::PileSlot& s) {
    return std::holds_alternative<kit::PileSlot::Role::Find>(s.role.value);
  });
  if (find == slots.end()) return;
  const auto& places = metrics_.places;
  const double lead = places.findPaddingLeading + places.findSign + places.findSignGap;
  // The count of found copies keeps 60 points at the row's right end.
  const double trail = places.morePaddingTrailing + places.moreButton + places.findCountGap + 60;
  const ui::Rect s = find->frame;
  const double width = std::max(40.0, s.width - lead - trail);
  const double height = std::ceil(field_->intrinsicHeight());
  const double x = s.minX() + lead;
  const double y = s.midY() - height / 2;
  const platform::Rect frame{openZone_->minX() + x, openZone_->maxY() - (y + height), width, height};
  field_->frame = {0, 0, width, height};
  if (finder_->frame() == frame) return;
  finder_->setFrame(frame, true);
}

void NotifPanelController::escapeInFind() {
  watch_->ignoreEscapeUntil(needs_.executor.clock().uptimeSeconds() + escapePauseAfterFind);
  const bool leaves = field_->string.empty();
  needs_.journal.record("find.escape", {{"leaves", leaves}});
  if (leaves) {
    needs_.presenter.stopFinding(true);
    return;
  }
  // The first Escape clears the search and stays in the field.
  field_->string.clear();
  field_->setEditorSelection({});
  needs_.presenter.find("");
}

}  // namespace tavilune::app
