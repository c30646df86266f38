#include "kit/Interface/number_cap.h"

#include <string>

#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/lru_cache.h"
#include "ui/render.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// The number's type size for a cap's side, and how far a long number may
// shrink to stay inside the face.
constexpr double kTypeRatio = 0.55;
constexpr double kLeastScale = 0.6;
// A land area shows a dozen caps of one size: each size and scheme is drawn
// once, its shadows and all, and then painted as pixels.
constexpr std::size_t kKeptCaps = 8;

}  // namespace

Image NumberCap::plain(double size, bool dark, const PileMetrics::Cap& metrics) {
  static LruCache<std::string, Image> kept(kKeptCaps);
  const std::string key = std::to_string(size) + (dark ? "d" : "l") + std::to_string(metrics.radiusRatio) + "/" +
                          std::to_string(metrics.lipRatio);
  if (const Image* found = kept.find(key)) return *found;
  const Tokens::Cap& c = (dark ? Tokens::dark() : Tokens::light()).cap;
  const double m = NotifShadow::margin(Elevation{c.rim, c.shadow});
  const Size whole{size + 2 * m, size + 2 * m};
  const Node cap = KindCapView::marked(c, size, metrics, Empty());
  return kept.put(key, Image::kept(whole, [cap, whole](Canvas& canvas) {
    static const FakeTextMeasurer noText;  // the plain cap has no text
    draw(layout(cap, {}, whole, noText), canvas);
  }));
}

Node NumberCap::body(const Environment& env) const {
  const bool dark = env.colorScheme == ColorScheme::Dark;
  const Tokens::Cap& c = (dark ? Tokens::dark() : Tokens::light()).cap;
  const double hairline = metrics.hairline;
  const Node digits = ShrinkingText(
      TextRun(std::to_string(number), size * kTypeRatio, FontWeight::Semibold, true, 0, c.sign), kLeastScale);
  // The picture is larger than the cap by its shadows' reach; the frame does not clip it.
  return ZStack({ImageNode(plain(size, dark, metrics.cap)).frame(size, size),
                 digits.padding(EdgeInsets{hairline, hairline, size * metrics.cap.lipRatio, hairline})})
      .frame(size, size)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
