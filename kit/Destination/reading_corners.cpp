/*
 * Builds four corner brackets as paths and draws each one twice, as a wide blurred halo and as a
 * sharp line over it. body() makes one named shape per corner, and that shape calls bracket()
 * again with the origin of the rectangle it is drawn in. path() joins the same four brackets into
 * one path.
 */
#include "kit/Destination/reading_corners.h"

#include <algorithm>

#include "kit/Destination/form_tokens.h"
#include "kit/Destination/placed_outline.h"

namespace tavilune::kit {

using namespace ui;

Path ReadingCorners::bracket(int corner, Point origin) const {
  // Nothing clamps the arms to the window: a small window's brackets meet.
  const Rect r = window.offset(origin.x, origin.y).inset(-metrics.cornerOut, -metrics.cornerOut);
  const double l = metrics.corner;
  // A radius above the arm would start the bend before the arm does. With an arm of 36 and a
  // radius of 33, 3 points run straight first.
  const double radius = std::min(metrics.corner, metrics.cornerRadius);
  const Point ends[4][3] = {
      {{r.minX(), r.minY() + l}, {r.minX(), r.minY()}, {r.minX() + l, r.minY()}},
      {{r.maxX() - l, r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.minY() + l}},
      {{r.maxX(), r.maxY() - l}, {r.maxX(), r.maxY()}, {r.maxX() - l, r.maxY()}},
      {{r.minX() + l, r.maxY()}, {r.minX(), r.maxY()}, {r.minX(), r.maxY() - l}},
  };
  // `corner` is not checked here and must lie in 0 to 3.
  const auto& [from, at, to] = ends[corner];
  Path p;
  p.moveTo(from);
  p.arcTo(at, to, radius);
  p.lineTo(to);
  return p;
}

Path ReadingCorners::path(Point origin) const {
  Path p;
  for (int corner = 0; corner < 4; ++corner) p.append(bracket(corner, origin));
  return p;
}

Node ReadingCorners::body(const Environment& env) const {
  const FormTokens& tokens = FormTokens::resolve(env.colorScheme);
  auto line = [](double width) {
    StrokeStyle s = StrokeStyle::ofWidth(width);
    s.cap = LineCap::Round;
    return s;
  };
  // Each bracket's halo is blurred alone, so the blur covers a corner's
  // room rather than the whole window's.
  std::vector<Node> halos, lines;
  for (int corner = 0; corner < 4; ++corner) {
    // The name must hold each number of this struct that bracket() uses, or different brackets
    // would share a name.
    const Shape bracketShape = placedOutline(
        "readingCorner",
        {static_cast<double>(corner), window.x, window.y, window.width, window.height, metrics.corner,
         metrics.cornerOut, metrics.cornerRadius},
        [corners = *this, corner](const Rect& in) { return corners.bracket(corner, in.origin()); });
    halos.push_back(Stroke(bracketShape, tokens.cornerHalo, line(metrics.cornerLine + 2)).blur(0.6));
    lines.push_back(Stroke(bracketShape, tokens.corner, line(metrics.cornerLine)));
  }
  // Later children of the stack lie on top, so all halos go before the lines.
  halos.insert(halos.end(), lines.begin(), lines.end());
  return ZStack(std::move(halos)).accessibilityHidden();
}

}  // namespace tavilune::kit
