// Escape, presses on nothing, the press windows over the bar or the pile and
// what a screen reader is given.
#include <algorithm>
#include <cmath>

#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/notif_panel_geometry.h"
#include "base/overloaded.h"
#include "kit/Interface/pile_elements.h"
#include "kit/Interface/pile_speech.h"
#include "kit/Interface/press_plan.h"
#include "kit/Interface/spoken_place.h"

namespace tavilune::app {
namespace spoken_press {

// The copy a hit names, for the hits that name one.
const std::string* copyOf(const kit::PileHit& hit) {
  using H = kit::PileHit;
  if (const auto* p = std::get_if<H::Place>(&hit.value)) return &p->id;
  if (const auto* a = std::get_if<H::Action>(&hit.value)) return &a->id;
  if (const auto* c = std::get_if<H::Card>(&hit.value)) return &c->id;
  if (const auto* s = std::get_if<H::SplitAtHit>(&hit.value)) return &s->id;
  if (const auto* s = std::get_if<H::SplitConfirm>(&hit.value)) return &s->id;
  return nullptr;
}

// Copies appear in three roles: a place, an opened copy and one being split. A place's row may
// hold no item, so item() is tested before its id is read; slots in other roles lay out no copy.
bool laysOut(const kit::PileSlot& slot, const std::string& id) {
  using Role = kit::PileSlot::Role;
  return std::visit(base::overloaded{
                        [&](const Role::Place& p) { return p.row.item() && p.row.item()->id == id; },
                        [&](const Role::Opened& o) { return o.item.id == id; },
                        [&](const Role::Splitting& s) { return s.item.id == id; },
                        [](const auto&) { return false; },
                    },
                    slot.role.value);
}

// Whether the open pile still shows what the hit names.
bool stillLaid(const kit::PileLayout& laid, const kit::PileHit& hit) {
  const std::string* copy = copyOf(hit);
  // A hit that names no copy has nothing that could have gone, so it counts as laid for as long as
  // the pile is open.
  if (!copy) return true;
  return std::any_of(laid.slots.begin(), laid.slots.end(),
                     [&](const kit::PileSlot& slot) { return laysOut(slot, *copy); });
}

}  // namespace spoken_press

// Undoes one layer per press: finding first, then a press under way, and only then whatever the
// presenter has to leave. Both earlier branches return, so a single Escape never cancels a press
// and reaches the presenter as well.
void NotifPanelController::escapePressed() {
  if (state().isFinding) {
    find_->escape();
    return;
  }
  if (input_->isPressing()) {
    input_->cancel();
    return;
  }
  needs_.presenter.escape();
}

// Closes the pile only for a press known to lie beside it, with 8 passed as the margin. A press
// that is not beside is recorded and changes nothing; without a point or an open pile, only the
// bar's own stray press is recorded.
void NotifPanelController::strayPress(std::optional<ui::Point> at) {
  const auto& pile = state().pile;
  if (at && pile) {
    const bool beside = pile->isBesideThePile(*at, 8);
    needs_.journal.record("pile.press", {{"stray", true}, {"beside", beside}});
    if (beside) needs_.presenter.closePile("outside", true);
    return;
  }
  needs_.journal.record("notif.press", {{"stray", true}, {"taken", false}});
}

// Gives the button in the panel's own coordinates, or nothing while the pile is open, the bar is
// out or the layout has no button. press() relies on this to refuse a button that has gone.
std::optional<ui::Rect> NotifPanelController::buttonOfTheClosedNotif() const {
  if (openZone_ || !isIn_) return std::nullopt;
  const kit::NotifLayout& layout = state().layout;
  if (!layout.button) return std::nullopt;
  ui::Rect c{0, 0, panel_->frame().width, panel_->frame().height};
  // A lifted panel is larger than the bar by the carry margin on all sides, so the margin is taken
  // off before measuring.
  if (liftedFrom_) c = c.inset(metrics_.notif.carryMargin, metrics_.notif.carryMargin);
  // The layout is centred in the window, and the two widths can differ during a resize. In a
  // window 200 wide, a layout of 160 starts at 100 - 80 = 20, so a button at 120 in the layout
  // lies at 140.
  const double w = std::min(layout.width, c.width);
  // The window's coordinates run down from its top, as the layout's do.
  return ui::Rect{c.midX() - w / 2 + layout.button->minX(), c.minY() + layout.button->minY(), layout.button->width,
                  layout.button->height};
}

// Must run again after the panel, the open zone or the find panel changes, as the plan is built
// from their current state. Without a visible panel or a wanted plan, the press windows are
// removed.
void NotifPanelController::placeThePresses() {
  if (!panel_->isVisible()) {
    presses_->removeAll();
    return;
  }
  // The find panel is placed first, because its frame goes into the plan below.
  if (finder_->isVisible()) find_->place();
  const auto wanted = kit::PressPlan::wanted(
      {.barVisible = true,
       .capsule = capsule_,
       .openZone = openZone_,
       .laid = laid_ ? &*laid_ : nullptr,
       .findPanel = finder_->isVisible() ? std::optional<ui::Rect>(geometry::ui(finder_->frame())) : std::nullopt});
  if (!wanted) {
    presses_->removeAll();
    return;
  }
  presses_->install(*wanted, panel_);
}

// Folds the changes of one turn into a single pileChanged(), with the flag lowered first so that a
// change made during it is noted anew.
void NotifPanelController::notePileChange() {
  if (pileChangeNoted_) return;
  pileChangeNoted_ = true;
  needs_.executor.main().post(callbacks_.bind([this] {
    pileChangeNoted_ = false;
    pileChanged();
  }));
}

void NotifPanelController::pileChanged() {
  // The pile may have closed between the posting of the task and its run.
  if (!openZone_) return;
  kit::PilePointer& pointer = input_->pointer();
  const bool finding = state().isFinding;
  pointer.opensCopies = !finding;
  pointer.carriesCopies = !finding;
  // The handle moves a pile that can scroll, or brings one scrolled past its new end back.
  const kit::PileScroll& scroll = needs_.presenter.scroll();
  // With a limit of 0 and a position of 0 the handle stays still; with the same limit and a
  // position of 12 it can be dragged, so the pile can return.
  pointer.dragsHandle = scroll.limit() >= 1 || scroll.position() != 0;
  if (finding) find_->place();
  input_->accessibility().layoutChanged();
}

// Speaks for the open pile if there is one, else for the bar while it is in; otherwise the list is
// built from nothing.
std::vector<ui::PresentedElement> NotifPanelController::elements() const {
  const State& s = state();
  std::vector<kit::PileSpoken> spoken;
  if (openZone_ && s.pile) {
    spoken = kit::PileSpeech::open(*s.pile, s.openContent, s.face);
  } else if (isIn_) {
    spoken = kit::PileSpeech::closed(s.content, capsule_.size(), s.layout.button);
  }
  const auto screenRect = [this](const ui::Rect& frame) {
    return kit::SpokenPlace::onScreen(frame, capsule_, openZone_);
  };
  const auto press = callbacks_.bind([this](const kit::PileHit& hit) { return this->press(hit); });
  return kit::PileElements::of(spoken, screenRect, press);
}

// The bar and its button are answered first, since they can be pressed with no pile open. Other
// hits need an open, laid-out pile that still shows the copy they name. The result tells the
// caller whether the press was acted on.
bool NotifPanelController::press(const kit::PileHit& hit) const {
  if (const auto* bare = std::get_if<kit::PileHit::Bare>(&hit.value)) {
    if (*bare == kit::PileHit::Bare::notif) {
      if (!isIn_) return false;
      needs_.presenter.perform({PilePresenterModel::Intent::TogglePile{}});
      return true;
    }
    if (*bare == kit::PileHit::Bare::notifButton) {
      if (!buttonOfTheClosedNotif()) return false;
      needs_.presenter.answerTheOffer();
      return true;
    }
  }
  // A screen reader may hold an element after its piece went: then nothing is done, and it is told so.
  if (!openZone_ || !laid_ || !spoken_press::stillLaid(*laid_, hit)) return false;
  needs_.presenter.activate(hit);
  return true;
}

}  // namespace tavilune::app
