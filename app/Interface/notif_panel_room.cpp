// Moving the bar and the open pile's room: the displays, a lifted bar
// landing and remembered on its display, putting it back, and the windows
// grown into the pile's room and shrunk back.
#include <cmath>

#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/notif_panel_geometry.h"
#include "kit/Interface/pile_room.h"

namespace tavilune::app {

std::vector<kit::NotifDisplay> NotifPanelController::displays() const {
  const auto listed = needs_.screens.activeDisplays();
  return listed ? kit::NotifDisplay::listed(*listed) : std::vector<kit::NotifDisplay>{};
}

// Ends a lift, and does nothing if there was none. Without a frame, or with its centre on no
// listed display, nothing is remembered and the layout below returns the bar to the anchor it had.
void NotifPanelController::land(std::optional<ui::Rect> at) {
  const bool wasLifted = liftedFrom_.has_value();
  if (!wasLifted) return;
  const std::vector<kit::NotifDisplay> listed = displays();
  if (at) {
    const ui::Point centre{at->midX(), at->midY()};
    if (const auto display = kit::NotifPlacement::display(centre, listed)) {
      // Clamped before the anchor is taken, so the place remembered is the one inside the visible
      // frame, not where the bar was let go.
      const ui::Rect clamped = kit::NotifPlacement::clamp(*at, display->visible, metrics_);
      anchors_.remember(kit::NotifPlacement::anchor(clamped, display->visible), display->id);
      anchors_.save(needs_.defaults);
      const auto screens = needs_.screens.activeDisplays();
      // Turns y from up to down for the journal: with a first screen 900 high, a bar whose top
      // edge is at 150 is recorded at y 750.
      const double primaryHeight = screens && !screens->empty() ? screens->front().frame.height : 0;
      needs_.journal.record("notif.moved", {{"display", display->id.substr(0, 8)},
                                            {"x", static_cast<int64_t>(clamped.minX())},
                                            {"y", static_cast<int64_t>(primaryHeight - clamped.maxY())},
                                            {"width", static_cast<int64_t>(clamped.width)}});
    }
  }
  // Cleared before layout(), which returns at once while the bar is lifted.
  liftedFrom_.reset();
  needs_.presenter.setLifted(false);
  layout(false);
  presses_->pressEnded();
}

void NotifPanelController::putBackAtTheBottom() {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Closing comes first because layout() moves the bar only while no zone is open.
  needs_.presenter.closePile("moved", false);
  anchors_.putBack();
  anchors_.save(needs_.defaults);
  layout(true);
}

std::optional<kit::PileRoom> NotifPanelController::roomToOpen() const {
  if (liftedFrom_ || openZone_) return std::nullopt;
  const auto target = anchors_.target(displays(), displayInUse());
  if (!target) return std::nullopt;
  const ui::Rect visible = target->display.visible;
  ui::Rect bar = capsule_;
  // An all-zero capsule means the bar has not been placed yet, so its frame is worked out from the
  // anchor as layout() would do it.
  if (bar.width == 0 && bar.height == 0 && bar.x == 0 && bar.y == 0) {
    bar = kit::NotifPlacement::frame({state().layout.width, metrics_.notif.height}, target->anchor, visible,
                                     metrics_);
  }
  return kit::PileRoom::around(bar, visible, metrics_);
}

// Grows the windows around the bar without touching capsule_, which remains the bar's own frame.
// With the pile already open or the bar lifted, roomToOpen() gives nothing and the call has no
// effect.
void NotifPanelController::makeRoom() {
  const std::optional<kit::PileRoom> opened = roomToOpen();
  if (!opened) return;
  const kit::PileRoom& room = *opened;
  needs_.presenter.setSide(room.side);
  needs_.presenter.setEnds(room.ends);
  input_->gesture().setOpenSide(room.side);
  openZone_ = room.zone;
  needs_.presenter.setOrigin(room.origin);
  setFrames(room.room, room.shadow);
  setShown(true);
  watch_->start();
  // Needed although setShown() places the presses too: with the bar already in, setShown() returns
  // early and the press windows would still fit the closed bar.
  placeThePresses();
}

// Reverses makeRoom(). The zone is cleared before layout(), which would otherwise leave the
// windows at the pile's size.
void NotifPanelController::takeTheRoomBack() {
  watch_->stop();
  if (finder_->isVisible()) find_->hide();
  input_->forgetThePile();
  openZone_.reset();
  layout(false);
  // layout() can return before placing anything, for instance with no display, so the presses are
  // placed here for the closed pile in any case.
  placeThePresses();
  input_->accessibility().layoutChanged();
}

}  // namespace tavilune::app
