#include "app/Interface/capture_overlay.h"

#include "app/Interface/notif_panel_geometry.h"
#include "base/main_thread.h"
#include "kit/Destination/destination_coordinate_space.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::app {

using Space = kit::DestinationCoordinateSpace;

CaptureOverlay::CaptureOverlay(Needs needs)
    : needs_(needs),
      level_(needs_.windows.level(platform::WindowLevelKey::mainMenu)),
      tone_(needs_.look, needs_.preferences) {}

void CaptureOverlay::build() {
  if (drawing_) return;
  platform::PanelStyle style;
  style.ignoresMouseEvents = true;
  drawing_ = needs_.windows.makePanel(style);
  drawing_->setLevel(level_);
  tone_.dress(drawing_);
  host_ = {};
  catcher_ = std::make_unique<LassoCatcher>(needs_.windows, needs_.screens, level_);
  catcher_->onDrag = callbacks_.bind([this](ui::Rect rectangle, ui::Point corner) {
    if (onDrag) onDrag(rectangle, corner);
  });
  catcher_->onRelease = callbacks_.bind([this](const kit::RectangleDrag::Ended& ended) {
    if (onRelease) onRelease(ended);
  });
  catcher_->prepare();
  if (picture_) picture_->show(*drawing_, drawing());
}

void CaptureOverlay::show(const kit::CaptureScene& scene) {
  TAVILUNE_CHECK_MAIN_THREAD();
  build();
  const Space::Mappings mappings = Space::currentMappings(needs_.screens);
  const auto screen = Space::screen(scene.window, mappings);
  if (!screen) return;
  // The drawing panel's top-left corner is the screen's.
  const ui::Point origin = screen->quartzFrame.origin();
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
  const platform::Rect whole = geometry::platform(screen->cocoaFrame);
  if (drawing_->frame() != whole) drawing_->setFrame(whole, true);
  drawing_->setAlpha(1);
  drawing_->orderFront();
  if (scene.isHidden || !scene.picking) {
    catcher_->hide();
  } else {
    catcher_->show(scene.window);
  }
}

void CaptureOverlay::hide() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (catcher_) catcher_->hide();
  if (!drawing_) return;
  drawing_->orderOut();
  // Nothing old shows when the panel comes back.
  host_ = {};
}

void CaptureOverlay::showOn(ui::ScreenPicture& screen) {
  picture_ = &screen;
  if (drawing_) screen.show(*drawing_, drawing());
}

ui::ScreenPicture::Content CaptureOverlay::drawing() const {
  return [this](ui::Canvas& canvas, ui::Size size) {
    if (!drawing_) return;
    ui::Environment env;
    ui::applyAppearance(env, needs_.appearance.current());
    if (const auto worn = drawing_->appearance())
      env.colorScheme = *worn == platform::appearanceName::darkAqua ? ui::ColorScheme::Dark : ui::ColorScheme::Light;
    ui::draw(ui::layout(ui::view(host_), env, size, needs_.measurer), canvas);
  };
}

}  // namespace tavilune::app
