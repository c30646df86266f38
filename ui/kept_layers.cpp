/*
 * Lays layers out only inside the callback that makes their kept picture, and hands out and
 * forgets the names pictures are kept under.
 */
#include "ui/kept_layers.h"

#include <atomic>

#include "ui/fake_text_measurer.h"
#include "ui/kept_drawing.h"
#include "ui/layout.h"
#include "ui/render.h"

namespace tavilune::ui {

Node keptLayers(const std::string& key, Node layers, EdgeInsets reach) {
  return CanvasNode([key, layers = std::move(layers), reach](Canvas& c, Size size, const Environment& env) {
    const Rect bounds = Rect{0, 0, size.width, size.height}.inset(
        {-reach.top, -reach.leading, -reach.bottom, -reach.trailing});
    // Of the environment only the scheme joins the key; anything else the layers read must be
    // named in `key`.
    const std::string scheme = env.colorScheme == ColorScheme::Dark ? "|dark" : "|light";
    c.keptDrawing(key + scheme, bounds, [&](Canvas& k) {
      // The layers hold no text.
      static const FakeTextMeasurer noText;
      draw(layout(layers, env, size, noText), k);
    });
  });
}

// The closing bar keeps `keptView#1` from also forgetting `keptView#12`.
void forgetKeptView(const std::string& name) {
  // A picture's key is its drawing's name followed by its place.
  keptDrawings().forgetStartingWith(name + "|");
}

}  // namespace tavilune::ui

namespace tavilune::ui::kept_views {

std::string freshName() {
  // Relaxed order is enough: only the number's uniqueness matters across threads.
  static std::atomic<std::uint64_t> next{0};
  return "keptView#" + std::to_string(next.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace tavilune::ui::kept_views
