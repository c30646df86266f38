// The bar's windows as a picture of the screen shows them: each draws its
// surface in the look the bar is worn in, over the system's appearance; the
// find panel shows what the find field draws, and a card carried out its drag
// picture.
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/notif_surfaces.h"
#include "kit/Interface/tokens.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::app {

ui::ScreenPicture::Content NotifPanelController::drawing(const platform::Panel& window) const {
  if (&window == finder_.get()) return find_->drawing();
  const bool shadow = &window == shadow_.get();
  if (!shadow && &window != panel_.get()) return {};
  return [this, shadow](ui::Canvas& canvas, ui::Size size) {
    const platform::Appearance appearance = needs_.appearance.current();
    const ui::Environment env = windowEnvironment(appearance);
    const ui::TextMeasurer& measurer = needs_.presenter.measurer();
    const ui::Node content = shadow ? notif_surfaces::shadowSurface(state(), metrics_, size)
                                    : notif_surfaces::surface(state(), metrics_, measurer, size, env, &needs_.dataDetector);
    ui::draw(ui::layout(content, piecesEnvironment(appearance, look_.shown().value()), size, measurer), canvas);
  };
}

ui::Environment NotifPanelController::windowEnvironment(const platform::Appearance& appearance) {
  ui::Environment env;
  ui::applyAppearance(env, appearance);
  // The glass looks keep the matter the host sets.
  env.set<kit::GlassMatterKey>(kit::GlassMatter::system);
  return env;
}

ui::Environment NotifPanelController::piecesEnvironment(const platform::Appearance& appearance,
                                                        const kit::NotifLookShown& look) {
  ui::Environment env = windowEnvironment(appearance);
  kit::wearLook(env, look.glass, look.tone);
  return env;
}

void NotifPanelController::showOn(ui::ScreenPicture& screen) const {
  screen.show(*panel_, drawing(*panel_));
  screen.show(*shadow_, drawing(*shadow_));
  screen.show(*finder_, drawing(*finder_));
  const std::optional<ui::Image> carried = drops_->carried();
  if (!carried) return;
  screen.showDrag([image = *carried](ui::Canvas& canvas, ui::Size size) {
    canvas.image(image, {0, 0, size.width, size.height}, ui::RGBA());
  });
}

}  // namespace tavilune::app
