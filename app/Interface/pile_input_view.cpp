/*
 * Sorts raw mouse, wheel and drag events between the bar gesture and the pile pointer, and passes
 * what these make of them to the hooks. mouseDown picks the owner of a press and keeps it in
 * pressIsOnButton_ and pressIsOnNotif_; later moves and the release follow those flags, wherever
 * the pointer has gone. pressBegan_ and foundUpAt_ track whether a release is still due, so that a
 * press whose release never arrives can be given up. Drags over the windows use dragView_ and two
 * timers, one to open the pile under a held drop and one to delay the news that a drag has left.
 */
#include "app/Interface/pile_input_view.h"

#include <chrono>

#include "base/check.h"

namespace tavilune::app {
namespace {

platform::Nanoseconds seconds(double s) {
  return std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(s));
}

// All four edges count as inside, so a point exactly on maxX or maxY is still a hit.
bool contains(const ui::Rect& r, ui::Point p) {
  return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

bool isBare(const kit::PileHit& hit, kit::PileHit::Bare bare) {
  const auto* b = std::get_if<kit::PileHit::Bare>(&hit.value);
  return b != nullptr && *b == bare;
}

// The bar's own parts take no wheel.
bool takesWheel(const kit::PileHit& hit) {
  using B = kit::PileHit::Bare;
  return !isBare(hit, B::notif) && !isBare(hit, B::flowSwitch) && !isBare(hit, B::pasteNext);
}

}  // namespace

// needs_ is declared first and so is ready when the gesture and the pointer read its metrics. The
// accessibility group keeps a pointer to the hooks inside needs_; the view can't be copied, so
// that address stays put.
PileInputView::PileInputView(Needs needs)
    : needs_(std::move(needs)),
      gesture_(needs_.metrics, kit::NotifPlacement::Side::up),
      pointer_(needs_.metrics),
      group_(std::make_shared<ui::AccessibilityGroup>("Tavilune", [hooks = &needs_.hooks] {
        // The group exists before the check below has run, hence the test for an unset hook.
        return hooks->elements ? hooks->elements() : std::vector<ui::PresentedElement>{};
      })) {
  const Hooks& h = needs_.hooks;
  // The rest of the class calls these hooks without testing them, so a new hook that is called
  // that way belongs in this list.
  TAVILUNE_CHECK(h.notifZone && h.onEvents && h.onPileEvents && h.pileAt && h.onScroll && h.acceptsDrop &&
                 h.onDrop && h.onDropHeld && h.onDragOver && h.elements && h.onStrayPress && h.notifButton &&
                 h.onNotifButton && h.onPressOver && h.hasLeftThePile && h.dragOut && h.onDragBackOver &&
                 h.onDropBack && h.onDragOutEnded && needs_.pointerOnScreen && needs_.window);
}

PileInputView::~PileInputView() = default;

// The gesture gets event timestamps on a press and this value on a tick, so both have to count
// from the same start.
double PileInputView::uptime() const { return needs_.executor.clock().uptimeSeconds(); }

// Converts by way of the screen, since the press window and the bar window may lie in different
// places. If either panel is unknown or both are the same, the point is returned unchanged.
ui::Point PileInputView::here(platform::Point inSurface, platform::View& surface) const {
  const auto* from = dynamic_cast<const platform::Panel*>(surface.window());
  const platform::Panel* to = needs_.window();
  if (from == nullptr || to == nullptr || from == to) return {inSurface.x, inSurface.y};
  const platform::Point p = to->fromScreen(from->toScreen(inSurface));
  return {p.x, p.y};
}

void PileInputView::barEvents(const kit::PointerGesture::Events& events) {
  if (!events.empty()) needs_.hooks.onEvents(events);
}

void PileInputView::pileEvents(const kit::PilePointer::Events& events, double at) {
  if (!events.empty()) needs_.hooks.onPileEvents(events, at);
}

void PileInputView::mouseDown(const platform::MouseEvent& event, platform::View& in) {
  // A press still marked as begun means that its release was never seen; it is ended first so that
  // the new one doesn't start on top of it.
  if (pressBegan_) giveUpThePress("nextPress");
  const ui::Point p = here(event.location, in);
  const std::optional<PileSpot> spot = needs_.hooks.pileAt(p);
  // A press is stray in two cases: outside the bar with no pile open, or in the open pile where
  // nothing lies. Only the second passes on a point. pressBegan_ stays false, so no release is
  // waited for.
  if ((!spot && !contains(needs_.hooks.notifZone(), p)) || (spot && !spot->hit)) {
    pressIsOnNotif_ = false;
    needs_.hooks.onStrayPress(spot ? std::optional<ui::Point>(spot->point) : std::nullopt);
    return;
  }
  pressBegan_ = true;
  foundUpAt_.reset();
  refusedOut_ = false;
  if (!spot) {
    // With no pile open, the point is already known to be in notifZone. The button is tried before
    // the bar, or a press on it would begin a bar gesture.
    const std::optional<ui::Rect> button = needs_.hooks.notifButton();
    if (button && contains(*button, p)) {
      pressIsOnButton_ = true;
      pressIsOnNotif_ = false;
      return;
    }
  }
  if (!spot || isBare(*spot->hit, kit::PileHit::Bare::notif)) {
    pressIsOnNotif_ = true;
    // The gesture is given the pointer on the screen and not p, because a point relative to the
    // window would shift whenever the window itself moved.
    barEvents(gesture_.down(needs_.pointerOnScreen(), event.timestamp));
    watchTheHold();
    return;
  }
  pressIsOnNotif_ = false;
  pileEvents(pointer_.down(spot->point, spot->hit, event.timestamp), event.timestamp);
}

void PileInputView::mouseDragged(const platform::MouseEvent& event, platform::View& in) {
  if (pressIsOnButton_) return;
  if (pressIsOnNotif_) {
    barEvents(gesture_.moved(needs_.pointerOnScreen(), event.timestamp));
    // With no deadline to wait for and nothing carried, the hold timer has nothing left to watch.
    if (!gesture_.deadline() && !gesture_.isCarrying()) holdTimer_.reset();
    return;
  }
  const std::optional<PileSpot> spot = needs_.hooks.pileAt(here(event.location, in));
  if (!spot) return;
  pileEvents(pointer_.dragged(spot->point, event.timestamp), event.timestamp);
  // Must follow pointer_.dragged, because it asks pointer_ which copy is carried after this move.
  carryOutIfItLeft(spot->point, event, in);
}

void PileInputView::mouseUp(const platform::MouseEvent& event, platform::View& in) {
  pressBegan_ = false;
  foundUpAt_.reset();
  const ui::Point p = here(event.location, in);
  if (pressIsOnButton_) {
    pressIsOnButton_ = false;
    const std::optional<ui::Rect> button = needs_.hooks.notifButton();
    // The button acts on release, and only if the pointer is still on it; sliding off first is how
    // a press is taken back, and that is journaled.
    if (button && contains(*button, p)) {
      needs_.hooks.onNotifButton();
    } else {
      needs_.journal.record("notif.press", {{"part", "button"}, {"taken", false}, {"why", "releasedOff"}});
    }
    return;
  }
  if (pressIsOnNotif_) {
    holdTimer_.reset();
    barEvents(gesture_.up(needs_.pointerOnScreen(), event.timestamp));
    return;
  }
  const std::optional<PileSpot> spot = needs_.hooks.pileAt(p);
  // If the pile has gone in the meantime the release is still passed on, with a point of 0, 0, so
  // that pointer_ ends its press.
  pileEvents(pointer_.up(spot ? spot->point : ui::Point{}, event.timestamp), event.timestamp);
}

// Other buttons do nothing on the bar or on a part of the pile. Elsewhere they count as a stray
// press, just like the primary button.
void PileInputView::otherMouseDown(const platform::MouseEvent& event, platform::View& in) {
  const ui::Point p = here(event.location, in);
  const std::optional<PileSpot> spot = needs_.hooks.pileAt(p);
  if (!spot && contains(needs_.hooks.notifZone(), p)) return;
  if (spot && spot->hit) return;
  needs_.hooks.onStrayPress(spot ? std::optional<ui::Point>(spot->point) : std::nullopt);
}

void PileInputView::scrollWheel(const platform::MouseEvent& event, platform::View& in) {
  const std::optional<PileSpot> spot = needs_.hooks.pileAt(here(event.location, in));
  if (!spot || !spot->hit || !takesWheel(*spot->hit)) return;
  if (event.scrollingDeltaY == 0) return;
  pileEvents(pointer_.scrolled(event.timestamp), event.timestamp);
  needs_.hooks.onScroll(event.scrollingDeltaY, event.hasPreciseScrollingDeltas);
}

// The timer holds the view weakly, so it doesn't keep the view alive. weak_from_this needs the
// view to be owned by a shared_ptr; otherwise every tick finds nothing and the hold is never
// noticed.
void PileInputView::watchTheHold() {
  holdTimer_.reset();
  std::weak_ptr<PileInputView> weak = weak_from_this();
  holdTimer_ = needs_.executor.main().startRepeatingTimer(seconds(needs_.metrics.gesture.holdWatch), [weak] {
    if (auto self = weak.lock()) self->holdTick();
  });
}

// Looks for a lost release first, since a press given up there has already dropped this timer.
// Until the bar is carried, ticks let the gesture's deadline pass without a mouse event; from then
// on they poll the Escape key, which cancels the carrying.
void PileInputView::holdTick() {
  if (releaseIsLost()) return;
  if (!gesture_.isCarrying()) {
    if (gesture_.deadline()) {
      barEvents(gesture_.tick(uptime()));
    } else {
      holdTimer_.reset();
    }
    return;
  }
  if (needs_.keys.keyIsDown(platform::KeyStateID::combinedSession, escapeKeyCode)) {
    holdTimer_.reset();
    barEvents(gesture_.cancel());
  }
}

bool PileInputView::releaseIsLost() {
  if (!pressBegan_) return false;
  if ((needs_.keys.pressedMouseButtons() & 1U) != 0) {
    foundUpAt_.reset();
    return false;
  }
  const double now = uptime();
  if (!foundUpAt_) {
    foundUpAt_ = now;
    return false;
  }
  if (now - *foundUpAt_ < lostReleaseAfter) return false;
  giveUpThePress("lostRelease");
  return true;
}

void PileInputView::giveUpThePress(const std::string& why) {
  // Journaled before the flags are cleared, or onNotif would always read false.
  needs_.journal.record("pile.press", {{"givenUp", why}, {"onNotif", pressIsOnNotif_}});
  pressBegan_ = false;
  foundUpAt_.reset();
  pressIsOnNotif_ = false;
  cancel();
}

bool PileInputView::isPressing() {
  // The answer can be ignored here: a press that was given up has already cleared pressBegan_.
  releaseIsLost();
  return pressBegan_;
}

bool PileInputView::endThePressIfItsReleaseIsLost() { return releaseIsLost(); }

// Both are cancelled without asking which one had the press; the idle one's empty event list goes
// nowhere. pressBegan_ is left alone, so giveUpThePress clears it itself beforehand.
void PileInputView::cancel() {
  pressIsOnButton_ = false;
  holdTimer_.reset();
  barEvents(gesture_.cancel());
  pileEvents(pointer_.cancel(), uptime());
}

// Unlike cancel, this drops the pile press without sending any events.
void PileInputView::forgetThePile() {
  pointer_.reset();
  dropTimer_.reset();
}

// Shared by entering and updating. It stops exitTimer_, so a drag that crosses from one press
// window to the next within the grace time never counts as having left. Our own copy is answered
// with move over the pile and none elsewhere; other data is answered with copy, over the closed
// bar too.
platform::DragOperation PileInputView::dragged(const platform::DraggingInfo& info, platform::View& in) {
  dragView_ = &in;
  exitTimer_.reset();
  if (isOurOwn(info)) {
    // Our own copy back over the pile shows where it would land again.
    const std::optional<PileSpot> spot = needs_.hooks.pileAt(here(info.location, in));
    if (!spot) return platform::DragOperation::none;
    needs_.hooks.onDragBackOver(spot->point);
    return platform::DragOperation::move;
  }
  if (!needs_.hooks.acceptsDrop()) return platform::DragOperation::none;
  if (const std::optional<PileSpot> spot = needs_.hooks.pileAt(here(info.location, in))) {
    dropTimer_.reset();
    needs_.hooks.onDragOver(spot->point, info.pasteboard);
  }
  return platform::DragOperation::copy;
}

platform::DragOperation PileInputView::draggingEntered(const platform::DraggingInfo& info, platform::View& in) {
  const platform::DragOperation answer = dragged(info, in);
  // The wait starts on entering and further movement doesn't restart it. Neither does crossing
  // into another press window, as a running timer is kept.
  if (answer == platform::DragOperation::copy && !needs_.hooks.pileAt(here(info.location, in)) && !dropTimer_) {
    std::weak_ptr<PileInputView> weak = weak_from_this();
    dropTimer_ = needs_.executor.main().startTimer(seconds(needs_.metrics.gesture.dropHoldOpens), [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->dropTimer_.reset();
      self->needs_.hooks.onDropHeld();
    });
  }
  return answer;
}

platform::DragOperation PileInputView::draggingUpdated(const platform::DraggingInfo& info, platform::View& in) {
  return dragged(info, in);
}

void PileInputView::draggingExited(const platform::DraggingInfo* info, platform::View& in) {
  // A drag crossing into the next press window enters it before this one hears it left.
  if (dragView_ != nullptr && dragView_ != &in) return;
  dragView_ = nullptr;
  dropTimer_.reset();
  // Without an info the drag is ours whenever a copy of ours is out.
  const bool ours = info != nullptr ? isOurOwn(*info) : draggedOut_.has_value();
  std::weak_ptr<PileInputView> weak = weak_from_this();
  exitTimer_ = needs_.executor.main().startTimer(seconds(needs_.metrics.gesture.dragExitGrace), [weak, ours] {
    auto self = weak.lock();
    if (!self) return;
    self->exitTimer_.reset();
    if (ours) {
      self->needs_.hooks.onDragBackOver(std::nullopt);
    } else {
      self->needs_.hooks.onDragOver(std::nullopt, nullptr);
    }
  });
}

// Stopping exitTimer_ keeps a late "left" from following the drop. For our own copy the answer is
// also kept in droppedBack_, which draggingEnded reads to tell whether another application took
// it.
bool PileInputView::performDragOperation(const platform::DraggingInfo& info, platform::View& in) {
  dragView_ = nullptr;
  dropTimer_.reset();
  exitTimer_.reset();
  if (isOurOwn(info)) {
    droppedBack_ = needs_.hooks.onDropBack();
    return droppedBack_;
  }
  if (!needs_.hooks.acceptsDrop() || info.pasteboard == nullptr) return false;
  const bool inPlace = needs_.hooks.pileAt(here(info.location, in)).has_value();
  return needs_.hooks.onDrop(*info.pasteboard, inPlace);
}

std::shared_ptr<platform::AccessibleElement> PileInputView::accessibilityHit(platform::Point at) {
  // Falls back to the group itself when no element lies at the point, so the result is never null.
  if (auto element = group_->hitTest({at.x, at.y})) return element;
  return group_;
}

}  // namespace tavilune::app
