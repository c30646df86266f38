// The whole open pile as its reviewed pictures show it: laid out, drawn over
// its shadows at 2× with glass matter and look set, settled, on a plain
// backdrop with 40 points round everything laid out. The pile's own tests
// and the presenter's draw through this one function, so a scene the
// presenter lays out is compared with the same pictures.
#pragma once

#include <cmath>
#include <string>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/pile_view.h"
#include "ui/testing/golden.h"

namespace tavilune::kit::testing {

// Compares "pile-<name>-light" (and "-dark" with `bothSchemes`).
inline void expectPilePicture(const ui::testing::Goldens& goldens, const PileLayout& layout,
                              const NotifContent& content, const PileFace& face, const PileMetrics& metrics,
                              const ui::TextMeasurer& measurer, const std::string& name, bool bothSchemes) {
  constexpr double margin = 40;
  const ui::Rect bounds = layout.bounds().unionWith(layout.capsule.frame);
  const ui::Point origin{margin - bounds.minX(), margin - bounds.minY()};
  const ui::Size size{std::ceil(bounds.width + 2 * margin), std::ceil(bounds.height + 2 * margin)};
  const PileView pile(layout, content, std::nullopt, face, origin, {}, metrics, measurer);
  const PileShadows shadows{layout, origin, false, metrics};
  for (const bool dark : {false, true}) {
    if (dark && !bothSchemes) continue;
    ui::Environment env;
    env.colorScheme = dark ? ui::ColorScheme::Dark : ui::ColorScheme::Light;
    env.set<GlassMatterKey>(GlassMatter::solid);
    env.set<GlassLookKey>(GlassLook::solid());
    const ui::Node back = ui::Fill(ui::Shape::rectangle(), dark ? ui::RGBA(46, 48, 54, 1) : ui::RGBA(226, 229, 234, 1));
    goldens.expect(ui::ZStack({back, ui::view(shadows), ui::view(pile)}, ui::Alignment::topLeading()), env, size,
                   "pile-" + name + (dark ? "-dark" : "-light"));
  }
}

}  // namespace tavilune::kit::testing
