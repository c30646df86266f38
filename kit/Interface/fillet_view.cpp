/*
 * Builds a divider from two upright strips laid side by side without a gap, each half the fillet's
 * width, in colours picked from the environment's colour scheme.
 */
#include "kit/Interface/fillet_view.h"

#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

Node FilletView::line(RGBA color) const {
  // Full colour holds from 0.38 to 0.62 and is gone by 0.15 and 0.85.
  const LinearGradient fade{{{color.withAlpha(0), 0.15},
                             {color, 0.38},
                             {color, 0.62},
                             {color.withAlpha(0), 0.85}}};
  return Fill(Shape::rectangle(), fade).frame(metrics.notif.fillet * 0.5, std::nullopt);
}

Node FilletView::body(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  return HStack({line(t.fillet.shade), line(t.fillet.light)}, 0)
      .frame(metrics.notif.fillet, std::nullopt)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
