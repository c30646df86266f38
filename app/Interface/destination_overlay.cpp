/*
 * Turns each form scene into what two panels show and how the pointer is followed. A scene's
 * frames count down from the main screen's top; show picks the screen for the window, shifts marks
 * and lasso into that screen's own points and keeps them in host_, which the drawing panel reads
 * through a callback. Then either the catcher is up and reports drags, or a timer samples the
 * pointer, or, when hidden, neither. The panels are built by the first show, so hide may come
 * before it.
 */
#include "app/Interface/destination_overlay.h"

#include <chrono>
#include <cmath>

#include "app/Interface/notif_panel_geometry.h"
#include "base/main_thread.h"
#include "kit/Destination/destination_coordinate_space.h"

namespace tavilune::app {

using Space = kit::DestinationCoordinateSpace;

namespace {

// The offset is subtracted: with a screen whose origin is (0, -1080), y = 50 becomes 1130.
ui::Rect moved(const ui::Rect& r, ui::Point by) { return r.offset(-by.x, -by.y); }
ui::Point moved(ui::Point p, ui::Point by) { return {p.x - by.x, p.y - by.y}; }

}  // namespace

// The callbacks look at host_, onDrag and onRelease when they run, so the handlers may be set
// after construction. needs_ is declared before windows_, which is built from it.
DestinationOverlay::DestinationOverlay(Needs needs)
    : needs_(needs),
      windows_(OverlayWindows::Needs::of(needs_), accessibilityLabel,
               [this] { return host_ ? std::optional(ui::view(*host_)) : std::nullopt; },
               {.drag = [this](ui::Rect rectangle, ui::Point corner) { if (onDrag) onDrag(rectangle, corner); },
                .release = [this](const kit::RectangleDrag::Ended& ended) { if (onRelease) onRelease(ended); }}) {}

kit::FormMarksView DestinationOverlay::empty() { return kit::FormMarksView({}, std::nullopt, std::nullopt); }

void DestinationOverlay::build() {
  if (windows_.drawingPanel()) return;
  // Set before the windows are built, so that the content callback has a view to give.
  host_ = empty();
  windows_.build();
}

void DestinationOverlay::show(const kit::FormScene& scene) {
  TAVILUNE_CHECK_MAIN_THREAD();
  build();
  const Space::Mappings mappings = Space::currentMappings(needs_.screens);
  const auto screen = Space::screen(scene.windowFrame, mappings);
  // With no screen at all, marks, panels and timer stay as they were, even for a hidden scene.
  if (!screen) return;
  // The drawing panel's top-left corner is the screen's.
  const ui::Point origin = screen->quartzFrame.origin();
  if (scene.isHidden) {
    host_ = empty();
  } else {
    std::vector<kit::FormMark> marks = scene.marks;
    for (kit::FormMark& mark : marks) mark.frame = moved(mark.frame, origin);
    std::optional<kit::RectangleLasso> lasso;
    // A rectangle still held in the scene is not drawn once picking ends, and a corner is drawn
    // only with its rectangle.
    if (scene.isPicking && scene.rectangle) {
      lasso = kit::RectangleLasso{.area = moved(scene.windowFrame, origin),
                                  .rectangle = moved(*scene.rectangle, origin),
                                  .corner = scene.corner ? std::optional(moved(*scene.corner, origin)) : std::nullopt};
    }
    host_ = kit::FormMarksView(std::move(marks), lasso, moved(scene.windowFrame, origin));
  }
  windows_.front(geometry::platform(screen->cocoaFrame));
  if (scene.isPicking && !scene.isHidden) {
    // The catcher gets the window's frame unshifted, since it places itself across all screens.
    windows_.catcher()->show(scene.windowFrame);
    stopPointing();
    return;
  }
  windows_.catcher()->hide();
  if (scene.isHidden) {
    stopPointing();
  } else {
    startPointing();
  }
}

void DestinationOverlay::hide() {
  TAVILUNE_CHECK_MAIN_THREAD();
  stopPointing();
  windows_.hide();
  // Nothing old shows when the panel comes back.
  if (host_) host_ = empty();
}

void DestinationOverlay::startPointing() {
  // A running timer is kept: starting it anew on each show would put off the next tick.
  if (pointing_) return;
  pointing_ = needs_.executor.main().startRepeatingTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(pointingSeconds)),
      callbacks_.bind([this] { needs_.executor.main().post(callbacks_.bind([this] { lookAtThePointer(); })); }));
}

void DestinationOverlay::stopPointing() {
  pointing_.reset();
  // The first tick after the next start always reports.
  lastPoint_.reset();
}

// A resting pointer costs the mode nothing: only a move of a point or more
// on either axis is reported.
void DestinationOverlay::lookAtThePointer() {
  // The tick posts this look to the main executor, so one may still arrive after the timer was
  // stopped.
  if (!pointing_) return;
  const platform::Point at = needs_.mouse.location();
  const ui::Point point = Space::quartzPoint({at.x, at.y}, Space::currentMappings(needs_.screens));
  // Measured from the last reported point, not the last sample, so a slow drift adds up until it
  // is reported.
  if (lastPoint_ && std::abs(point.x - lastPoint_->x) < 1 && std::abs(point.y - lastPoint_->y) < 1) return;
  lastPoint_ = point;
  if (onPoint) onPoint(point);
}

void DestinationOverlay::showOn(ui::ScreenPicture& screen) { windows_.showOn(screen); }

ui::ScreenPicture::Content DestinationOverlay::drawing() const { return windows_.drawing(); }

}  // namespace tavilune::app
