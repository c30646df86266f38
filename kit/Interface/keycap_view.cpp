/*
 * Draws a keycap as stacked layers under a legend. body picks the tokens for the colour scheme,
 * builds the look for the state and lays the legend on top. The three looks share the outer
 * rounded shape and reserve the lip at the bottom, so the size stays the same in every state.
 */
#include "kit/Interface/keycap_view.h"

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/outlined_inside.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// These names serve as the look's identity and as the animation's trigger, so each state needs its
// own. Armed and pressed share a look but still count as a change.
const char* stateName(NotifContent::Key key) {
  switch (key) {
    case NotifContent::Key::armed: return "armed";
    case NotifContent::Key::ready: return "ready";
    case NotifContent::Key::hollow: return "hollow";
    case NotifContent::Key::pressed: return "pressed";
  }
  return "armed";
}

Node band(const Shape& shape, double offset, RGBA color) {
  return view(EdgeBand{shape, offset}).foregroundColor(color);
}

}  // namespace

// Reducing the radius by the inset keeps the inner corners concentric with the outer ones: radius
// 6 inset by 1 gives 5.
Shape KeycapView::face(double inset) const { return Shape::roundedRectangle(size.radius - inset); }

RGBA KeycapView::legendColor(const Tokens& t) const {
  if (ink) return *ink;
  switch (state) {
    case NotifContent::Key::armed:
    case NotifContent::Key::pressed:
      return t.amber.legend;
    case NotifContent::Key::ready:
      return t.ready.legend;
    case NotifContent::Key::hollow:
      return t.label2;
  }
  return t.label2;
}

Node KeycapView::armed(const Tokens::Amber& amber) const {
  const Shape outer = Shape::roundedRectangle(size.radius);
  const Shape f = face(hairline);
  // Layers run from back to front. The face is inset by a hairline on three sides and by the lip
  // below, where the skirt stays visible.
  return ZStack({
      view(BoxShadows{outer, amber.shadow, amber.rim, false}),
      Fill(outer, amber.skirt),
      ZStack({Fill(f, amber.face), outlinedInside(f, amber.innerLine, hairline), band(f, hairline, amber.topLight)})
          .padding(EdgeInsets{hairline, hairline, size.lip, hairline}),
  });
}

Node KeycapView::ready(const Tokens::Ready& ready) const {
  const Shape outer = Shape::roundedRectangle(size.radius);
  return ZStack({
      Fill(outer, ready.wash),
      outlinedInside(outer, ready.line, size.readyLine),
      band(outer, -size.readyLine, ready.line).padding(EdgeInsets{0, 0, size.lip, 0}),
  });
}

Node KeycapView::hollow(const Tokens::Hollow& hollow) const {
  const Shape outer = Shape::roundedRectangle(size.radius);
  const Shape f = face(size.hollowLine);
  // Fills a copy of the face moved by one line width, then erases the face's own area, leaving a
  // sliver along one edge. Black matters only for its opacity. The compositing group confines the
  // erasing to these two layers; without it the lip beneath would be cut away too.
  const Node crescent = ZStack({Fill(f.offset(0, size.hollowLine), hollow.line),
                                Fill(f, RGBA::black(1)).blendMode(BlendMode::DestinationOut)})
                            .compositingGroup();
  return ZStack({
      Fill(outer, hollow.lip),
      outlinedInside(outer, hollow.line, size.hollowLine),
      ZStack({crescent, Fill(f, hollow.face), band(f, hairline, hollow.topLight)})
          .padding(EdgeInsets{size.hollowLine, size.hollowLine, size.lip, size.hollowLine}),
  });
}

Node KeycapView::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  Node look;
  switch (state) {
    case NotifContent::Key::armed:
    case NotifContent::Key::pressed:
      look = armed(t.amber);
      break;
    case NotifContent::Key::ready:
      look = ready(t.ready);
      break;
    case NotifContent::Key::hollow:
      look = hollow(t.hollow);
      break;
  }
  // The look is keyed on the state: a change of state replaces the layers,
  // and the animation cross-fades the old look into the new one.
  const Node cap = ZStack({look.id(stateName(state))}).animation(Curve::easeOut(size.fill), stateName(state));
  // The legend sits outside the keyed look, so a state change does not replace it. Tracking scales
  // with the type size, and the bottom padding centres the text on the face instead of the whole
  // cap.
  const Node legendText =
      Text(TextRun{legend, size.legend, FontWeight::Semibold, true, size.legend * size.legendTracking, legendColor(t)})
          .fixedSize()
          .padding(EdgeInsets{0, 0, size.lip, 0});
  return ZStack({cap, legendText}).frame(size.width, size.height).accessibilityHidden();
}

}  // namespace tavilune::kit
