// The bar's windows as a picture of the screen shows them: each draws its
// surface in the look the bar is worn in, over the system's appearance; the
// find panel shows what is typed, and a card carried out its drag picture.
#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/notif_surfaces.h"
#include "kit/Interface/tokens.h"
#include "platform/text_field.h"
#include "ui/layout.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::app {

ui::ScreenPicture::Content NotifPanelController::drawing(const platform::Panel& window) const {
  if (&window == finder_.get()) return findFieldDrawing();
  const bool shadow = &window == shadow_.get();
  if (!shadow && &window != panel_.get()) return {};
  return [this, shadow](ui::Canvas& canvas, ui::Size size) {
    ui::Environment env;
    ui::applyAppearance(env, needs_.appearance.current());
    // The glass looks keep the matter the host sets.
    env.set<kit::GlassMatterKey>(kit::GlassMatter::system);
    const kit::NotifLookShown& look = look_.shown().value();
    const ui::TextMeasurer& measurer = needs_.presenter.measurer();
    const ui::Node content = shadow ? notif_surfaces::shadowSurface(state(), metrics_, size)
                                    : notif_surfaces::surface(state(), metrics_, measurer, size, env, &needs_.dataDetector);
    ui::draw(ui::layout(kit::pieces(content, look.glass, look.tone), env, size, measurer), canvas);
  };
}

// The field as it shows: no border or background, its text in the find
// row's font and the bar's tone, the caret after it.
ui::ScreenPicture::Content NotifPanelController::findFieldDrawing() const {
  return [this](ui::Canvas& canvas, ui::Size size) {
    ui::Environment env;
    ui::applyAppearance(env, needs_.appearance.current());
    const kit::NotifLookShown& look = look_.shown().value();
    const kit::Tokens& tokens = kit::Tokens::of(look.tone.value_or(env.colorScheme));
    const ui::TextMeasurer& measurer = needs_.presenter.measurer();
    // Long text keeps its end in view, as the field shows it.
    ui::node::Text typedText;
    typedText.text = ui::TextRun(field_->string, field_->fontSize, ui::FontWeight::Regular, false, 0, tokens.label);
    typedText.lineLimit = 1;
    typedText.truncation = field_->truncatesHead ? ui::Truncation::Head : ui::Truncation::Tail;
    const ui::Node typed(std::move(typedText));
    const ui::Node row =
        ui::HStack({typed,
                    ui::Fill(ui::Shape::rectangle(), tokens.flowSwitch.on).frame(1.5, std::min(15.0, size.height)),
                    ui::Spacer(0)},
                   0)
            .frame(size.width, size.height);
    ui::draw(ui::layout(row, env, size, measurer), canvas);
  };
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
