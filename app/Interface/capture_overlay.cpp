/*
 * Draws a capture scene over the screen that holds its window and passes the user's drag back to
 * the owner. Showing a scene builds the windows if needed, moves the scene into the drawing
 * panel's coordinates, brings the panel forward and then sets the catcher, which takes the drag.
 * The windows get their drawing from the host through a callback, so the host is filled before the
 * panel comes forward and emptied on hiding.
 */
#include "app/Interface/capture_overlay.h"

#include "app/Interface/notif_panel_geometry.h"
#include "base/main_thread.h"
#include "kit/Destination/destination_coordinate_space.h"

namespace tavilune::app {

using Space = kit::DestinationCoordinateSpace;

// onDrag and onRelease are looked up at each event, so they may be set later or left empty. The
// callbacks capture this object, so it must stay in place while the windows live.
CaptureOverlay::CaptureOverlay(Needs needs)
    : needs_(needs),
      windows_(needs_, accessibilityLabel,
               [this] { return std::optional(ui::view(host_)); },
               {.drag = [this](ui::Rect rectangle, ui::Point corner) { if (onDrag) onDrag(rectangle, corner); },
                .release = [this](const kit::RectangleDrag::Ended& ended) { if (onRelease) onRelease(ended); }}) {}

void CaptureOverlay::build() {
  if (windows_.drawingPanel()) return;
  host_ = {};
  windows_.build();
}

void CaptureOverlay::show(const kit::CaptureScene& scene) {
  TAVILUNE_CHECK_MAIN_THREAD();
  build();
  // Mappings are taken anew at each show, so a changed screen layout is followed. If no screen
  // matches the window, the host and panels stay as they stand.
  const Space::Mappings mappings = Space::currentMappings(needs_.screens);
  const auto screen = Space::screen(scene.window, mappings);
  if (!screen) return;
  // The drawing panel's top-left corner is the screen's.
  const ui::Point origin = screen->quartzFrame.origin();
  // With the screen's origin at x 1440, a mark at x 1500 is drawn at 60.
  const auto moved = [&origin](const ui::Rect& r) { return r.offset(-origin.x, -origin.y); };
  host_ = {};
  if (!scene.isHidden) {
    host_.marks.reserve(scene.marks.size());
    for (const kit::CaptureMark& mark : scene.marks) {
      host_.marks.push_back({.id = mark.id, .frame = moved(mark.frame), .number = mark.number});
    }
    if (scene.rectangle) {
      std::optional<ui::Point> corner;
      if (scene.corner) corner = ui::Point{scene.corner->x - origin.x, scene.corner->y - origin.y};
      host_.lasso = kit::RectangleLasso{.area = moved(scene.window), .rectangle = moved(*scene.rectangle),
                                        .corner = corner};
    }
    host_.reading = moved(scene.window);
  }
  // The panel is placed by the screen's Cocoa frame, while the contents were shifted by its Quartz
  // origin; the two systems count y in opposite directions, so the frames are not interchangeable.
  windows_.front(geometry::platform(screen->cocoaFrame));
  if (scene.isHidden || !scene.picking) {
    windows_.catcher()->hide();
  } else {
    windows_.catcher()->show(scene.window);
  }
}

void CaptureOverlay::hide() {
  TAVILUNE_CHECK_MAIN_THREAD();
  windows_.hide();
  // Nothing old shows when the panel comes back.
  host_ = {};
}

void CaptureOverlay::showOn(ui::ScreenPicture& screen) { windows_.showOn(screen); }

ui::ScreenPicture::Content CaptureOverlay::drawing() const { return windows_.drawing(); }

}  // namespace tavilune::app
