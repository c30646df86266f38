// Where the bar's two windows stand and whether they show: one layout pass
// per main-queue turn, frames set at once or resized over a short ease-out,
// fades whose end orders the windows out unless the bar came back.
#include <chrono>

#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/notif_panel_geometry.h"

namespace tavilune::app {

// Gathers requests into one pass: the first posts a task and raises the flag, and later ones
// return until that task runs. The flag falls before layout runs, so a request made during the
// pass posts a new one instead of being lost.
void NotifPanelController::scheduleLayout() {
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  needs_.executor.main().post(callbacks_.bind([this] {
    layoutScheduled_ = false;
    layout(true);
  }));
}

std::optional<std::string> NotifPanelController::displayInUse() const {
  const auto listed = needs_.screens.activeDisplays();
  return listed ? kit::NotifDisplay::inUse(*listed) : std::nullopt;
}

void NotifPanelController::layout(bool animated) {
  // A lifted bar is not pulled back to its anchor; land() clears liftedFrom_ before it asks for a
  // layout.
  if (liftedFrom_) return;
  // While the pile is open the windows keep the frames makeRoom() gave them, so only the shown
  // state is settled here.
  if (!openZone_) {
    const auto target = anchors_.target(displays(), displayInUse());
    // With no display to stand on, the pass ends before setShown too, and the bar stays shown or
    // hidden as it was.
    if (!target) return;
    const ui::Size size{state().layout.width, metrics_.notif.height};
    const ui::Rect visible = target->display.visible;
    const ui::Rect bar = kit::NotifPlacement::frame(size, target->anchor, visible, metrics_);
    input_->gesture().setOpenSide(kit::NotifPlacement::openSide(bar, visible));
    const bool moves = animated && panel_->isVisible() && !state().layout.button &&
                       !needs_.appearance.current().reduceMotion;
    place(bar, moves);
  }
  setShown(state().isShown);
}

ui::Rect NotifPanelController::liftedFrames(const ui::Rect& capsule) const {
  const double m = metrics_.notif.carryMargin;
  return capsule.inset(-m, -m);
}

// Takes the bar's own frame and keeps it in capsule_ even when the panel is larger. With a carry
// margin of 10, a lifted capsule 100 wide gets a panel 120 wide while capsule_ stays at 100.
void NotifPanelController::place(const ui::Rect& capsule, bool animated) {
  capsule_ = capsule;
  const ui::Rect panel = liftedFrom_ ? liftedFrames(capsule) : capsule;
  const double reach = metrics_.notif.shadowReach;
  const ui::Rect shadow = capsule.inset(-reach, -reach);
  const platform::Rect now = panel_->frame();
  // Only a change of size is animated; a pure move, such as to another anchor at the same size, is
  // set at once.
  if (animated && (now.width != panel.width || now.height != panel.height)) {
    needs_.animations.run(metrics_.timing.resize, platform::AnimationTiming::easeOut,
                          {{.panel = panel_.get(), .frame = geometry::platform(panel)},
                           {.panel = shadow_.get(), .frame = geometry::platform(shadow)}});
  } else {
    setFrames(panel, shadow);
  }
  placeThePresses();
}

void NotifPanelController::setFrames(const ui::Rect& panel, const ui::Rect& shadow) {
  // A group of no duration makes the frames final even over a running resize.
  needs_.animations.run(0, platform::AnimationTiming::linear,
                        {{.panel = panel_.get(), .frame = geometry::platform(panel)},
                         {.panel = shadow_.get(), .frame = geometry::platform(shadow)}});
}

void NotifPanelController::animateAlpha(double alpha, double seconds, std::function<void()> then) {
  needs_.animations.run(seconds, platform::AnimationTiming::linear,
                        {{.panel = panel_.get(), .alpha = alpha}, {.panel = shadow_.get(), .alpha = alpha}},
                        std::move(then));
}

// Does nothing when the state is unchanged, so callers may repeat it. A real change takes a new
// fade_ number, by which the end of an older fade-out knows it is out of date.
void NotifPanelController::setShown(bool shown) {
  if (shown == isIn_) return;
  isIn_ = shown;
  const int64_t fade = ++fade_;
  if (shown) {
    panel_->orderFront();
    shadow_->orderBelow(*panel_);
    // Comes after orderFront, because placeThePresses removes the press windows while the panel is
    // not visible.
    placeThePresses();
    animateAlpha(1, metrics_.timing.fadeIn, {});
    return;
  }
  input_->cancel();
  animateAlpha(0, metrics_.timing.fadeOut, callbacks_.bind([this, fade] {
    // If hiding took number 4 and the bar came back with 5 before the fade ended, 4 no longer
    // matches and the windows stay on screen.
    if (fade != fade_) return;
    panel_->orderOut();
    shadow_->orderOut();
    presses_->removeAll();
  }));
}

}  // namespace tavilune::app
