#include "kit/Interface/notif_button.h"

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/keycap_view.h"
#include "kit/Interface/kind_cap_view.h"

namespace tavilune::kit {

using namespace ui;

PileMetrics::Key NotifButton::keyCap(const PileMetrics& m, double width) {
  PileMetrics::Key k = m.key;
  k.width = width;
  k.height = 24;
  k.radius = 6;
  k.lip = 2.5;
  k.legend = m.type.reason + 1;
  return k;
}

Node NotifButton::word(const Tokens& t) const {
  const Shape capsule = Shape::capsule();
  // The capsule takes the button's frame; the title keeps its own size over
  // its middle, even in a frame narrower than it.
  return Fill(capsule, t.hoverTint)
      .overlay(view(EdgeBand{capsule, metrics.hairline}).foregroundColor(t.hoverLight))
      .overlay(Text(TextRun{title, metrics.type.value, FontWeight::Medium, true, 0, t.label}, 1).fixedSize());
}

Node NotifButton::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  if (!key) return word(t);
  return HStack({Text(TextRun{title, metrics.type.value, FontWeight::Semibold, true, 0, t.label}, 1).fixedSize(),
                 view(KeycapView(NotifContent::Key::hollow, keyCap(metrics, keyWidth), *key, std::nullopt))},
                7)
      .frame(widest(Alignment::trailing()));
}

Node NotifLink::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  // The chevron and its gap take the 12 points the layout adds for a link.
  return HStack({Text(TextRun{title, metrics.type.value, FontWeight::Semibold, true, 0}, 1).fixedSize(),
                 view(GlyphView(Glyphs::chevronRight(), 10, 1.6))},
                2)
      .foregroundColor(t.label);
}

}  // namespace tavilune::kit
