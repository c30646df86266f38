/*
 * Draws a short text in a hollow key cap, using the small key's measures with the seat's own size,
 * radius, lip and legend put over them.
 */
#include "kit/Interface/seat_view.h"

#include "kit/Interface/keycap_view.h"
#include "kit/Interface/tokens.h"
#include "ui/text.h"

namespace tavilune::kit {

using namespace ui;

PileMetrics::Key SeatView::size() const {
  const auto& p = metrics.places;
  PileMetrics::Key key = metrics.smallKey;
  key.width = p.seatWidthWide;
  key.height = p.seatHeight;
  key.radius = p.seatRadius;
  key.lip = p.seatLip;
  // Counts graphemes, not bytes, so an accented letter made of several bytes still counts as one.
  key.legend = graphemeCount(text) >= 3 ? metrics.type.seatWide : metrics.type.seat;
  key.legendTracking = 0;
  return key;
}

Node SeatView::body(const Environment& env) const {
  KeycapView cap(NotifContent::Key::hollow, size(), text, Tokens::of(env.colorScheme).label);
  cap.hairline = PileMetrics::standard().hairline;
  return view(cap);
}

}  // namespace tavilune::kit
