/*
 * Draws a node's layers through the canvas's `keptDrawing`, under a key that includes the color
 * scheme, so the light and dark drawings stay apart.
 */
#include "kit/Destination/kept_layers.h"

#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/render.h"

namespace tavilune::kit {

ui::Node keptLayers(const std::string& key, ui::Node layers, ui::EdgeInsets reach) {
  return ui::CanvasNode([key, layers = std::move(layers), reach](ui::Canvas& c, ui::Size size, const ui::Environment& env) {
    // Negated insets enlarge the bounds: a reach of 10 at the top starts them at y = -10, leaving
    // room for drawing outside the node's size.
    const ui::Rect bounds = ui::Rect{0, 0, size.width, size.height}.inset(
        {-reach.top, -reach.leading, -reach.bottom, -reach.trailing});
    const std::string scheme = env.colorScheme == ui::ColorScheme::Dark ? "|dark" : "|light";
    c.keptDrawing(key + scheme, bounds, [&](ui::Canvas& k) {
      // The layers hold no text.
      static const ui::FakeTextMeasurer noText;
      ui::draw(ui::layout(layers, env, size, noText), k);
    });
  });
}

}  // namespace tavilune::kit
