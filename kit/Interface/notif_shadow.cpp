#include "kit/Interface/notif_shadow.h"

#include <algorithm>
#include <vector>

#include "kit/Interface/box_shadows.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/render.h"

namespace tavilune::kit {

using namespace ui;

namespace {

struct Kept {
  Size size;
  Elevation elevation;
  double radius;
  Image picture;
};

// The few shadows in use (resting and lifted, light and dark, a width or
// two), the most recent last.
constexpr size_t kKeptShadows = 8;

}  // namespace

double NotifShadow::margin(const Elevation& elevation) {
  const EdgeInsets r = elevation.reach();
  return std::max({r.top, r.leading, r.bottom, r.trailing});
}

Image NotifShadow::picture(Size size, const Elevation& elevation, double radius) {
  static std::vector<Kept> kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->size == size && it->elevation == elevation && it->radius == radius) {
      std::rotate(it, it + 1, kept.end());
      return kept.back().picture;
    }
  }
  const double m = margin(elevation);
  const Size whole{size.width + 2 * m, size.height + 2 * m};
  const Node shadow = view(BoxShadows{Shape::roundedRectangle(radius), elevation.layers, elevation.line, true})
                          .frame(size.width, size.height);
  Image made = Image::kept(whole, [shadow, whole](Canvas& c) {
    static const FakeTextMeasurer noText;  // a shadow has no text to measure
    draw(layout(shadow, {}, whole, noText), c);
  });
  if (kept.size() >= kKeptShadows) kept.erase(kept.begin());
  kept.push_back({size, elevation, radius, made});
  return made;
}

Node NotifShadow::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const Elevation& elevation = lifted ? t.liftedShadow : t.notifShadow;
  const Image shown = picture(size, elevation, metrics.notif.radius);
  // The picture is larger than the bar by its margin; the frame does not clip it.
  return ImageNode(shown)
      .frame(size.width, size.height)
      .allowsHitTesting(false)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
