#include "kit/Destination/reading_corners.h"

#include <algorithm>

#include "kit/Destination/form_tokens.h"
#include "kit/Destination/placed_outline.h"

namespace tavilune::kit {

using namespace ui;

Path ReadingCorners::path(Point origin) const {
  // Nothing clamps the arms to the window: a small window's brackets meet.
  const Rect r = window.offset(origin.x, origin.y).inset(-metrics.cornerOut, -metrics.cornerOut);
  const double l = metrics.corner;
  const double radius = std::min(metrics.corner, metrics.cornerRadius);
  Path p;
  auto bracket = [&](Point from, Point corner, Point to) {
    p.moveTo(from);
    p.arcTo(corner, to, radius);
    p.lineTo(to);
  };
  bracket({r.minX(), r.minY() + l}, {r.minX(), r.minY()}, {r.minX() + l, r.minY()});
  bracket({r.maxX() - l, r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.minY() + l});
  bracket({r.maxX(), r.maxY() - l}, {r.maxX(), r.maxY()}, {r.maxX() - l, r.maxY()});
  bracket({r.minX() + l, r.maxY()}, {r.minX(), r.maxY()}, {r.minX(), r.maxY() - l});
  return p;
}

Node ReadingCorners::body(const Environment& env) const {
  const FormTokens& tokens = FormTokens::resolve(env.colorScheme);
  const Shape brackets = placedOutline(
      "readingCorners",
      {window.x, window.y, window.width, window.height, metrics.corner, metrics.cornerOut, metrics.cornerRadius},
      [corners = *this](const Rect& in) { return corners.path(in.origin()); });
  auto line = [](double width) {
    StrokeStyle s = StrokeStyle::ofWidth(width);
    s.cap = LineCap::Round;
    return s;
  };
  return ZStack({Stroke(brackets, tokens.cornerHalo, line(metrics.cornerLine + 2)).blur(0.6),
                 Stroke(brackets, tokens.corner, line(metrics.cornerLine))})
      .accessibilityHidden();
}

}  // namespace tavilune::kit
