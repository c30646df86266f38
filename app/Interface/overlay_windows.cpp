/*
 * Makes a drawing panel and a catcher on demand and ties them to the owner's scene and drag
 * handlers. `build` must come before `front`, which uses the panel directly, while `hide` and
 * `showOn` may come earlier. A picture given before the build is remembered and shown at its end.
 */
#include "app/Interface/overlay_windows.h"

#include <utility>

#include "ui/layout.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::app {

OverlayWindows::OverlayWindows(Needs needs, std::string label, Scene scene, Forwards forwards)
    : needs_(needs),
      label_(std::move(label)),
      scene_(std::move(scene)),
      forwards_(std::move(forwards)),
      level_(needs_.windows.level(platform::WindowLevelKey::mainMenu)),
      tone_(needs_.look, needs_.preferences) {}

void OverlayWindows::build() {
  if (drawing_) return;
  platform::PanelStyle style;
  style.ignoresMouseEvents = true;
  drawing_ = needs_.windows.makePanel(style);
  drawing_->setLevel(level_);
  drawing_->setAccessibilityLabel(label_);
  tone_.dress(drawing_);
  catcher_ = std::make_unique<LassoCatcher>(needs_.windows, needs_.screens, level_);
  catcher_->onDrag = callbacks_.bind([this](ui::Rect rectangle, ui::Point corner) {
    // Either forward may be left empty; its drags are then dropped.
    if (forwards_.drag) forwards_.drag(rectangle, corner);
  });
  catcher_->onRelease = callbacks_.bind([this](const kit::RectangleDrag::Ended& ended) {
    if (forwards_.release) forwards_.release(ended);
  });
  catcher_->prepare();
  if (picture_) picture_->show(*drawing_, drawing());
}

void OverlayWindows::front(const platform::Rect& whole) {
  if (drawing_->frame() != whole) drawing_->setFrame(whole, true);
  drawing_->setAlpha(1);
  drawing_->orderFront();
}

void OverlayWindows::hide() {
  if (catcher_) catcher_->hide();
  if (drawing_) drawing_->orderOut();
}

void OverlayWindows::showOn(ui::ScreenPicture& screen) {
  // Only the address is kept, so the picture must outlive its use here.
  picture_ = &screen;
  if (drawing_) screen.show(*drawing_, drawing());
}

ui::ScreenPicture::Content OverlayWindows::drawing() const {
  // The content holds `this` and asks the scene anew at each drawing, so it must not run after
  // this object is gone.
  return [this](ui::Canvas& canvas, ui::Size size) {
    if (!drawing_) return;
    std::optional<ui::Node> shown = scene_();
    if (!shown) return;
    ui::Environment env;
    ui::applyAppearance(env, needs_.appearance.current());
    // Put on after the system's appearance, so the panel's own wins; any name but `darkAqua`
    // counts as light, and none leaves the system's scheme.
    if (const auto worn = drawing_->appearance())
      env.colorScheme = *worn == platform::appearanceName::darkAqua ? ui::ColorScheme::Dark : ui::ColorScheme::Light;
    ui::draw(ui::layout(*shown, env, size, needs_.measurer), canvas);
  };
}

}  // namespace tavilune::app
