// The continuous-corner rounded rectangle.
//
// Each corner of radius r is one cubic that leaves the side 1.528·r before
// the corner and has both control points 0.272·r from the corner along the
// two sides. The curve's midpoint then lies exactly where a circular corner
// of radius r has its midpoint, (1 − 1/√2)·r in from both sides, while it
// meets the straight sides much more gently than a quarter circle does.
// When a side is too short for two such corners, each corner is scaled down
// as a whole, so the corner keeps its shape.
#include <algorithm>

#include "ui/path.h"

namespace tavilune::ui {

namespace {
constexpr double kCornerReach = 1.528;    // start of the curve, in radii from the corner
constexpr double kCornerControl = 0.272;  // control points, in radii from the corner
}  // namespace

Path Path::continuousRoundedRect(const Rect& r, double radius) {
  if (radius <= 0 || r.width <= 0 || r.height <= 0) return Path::rect(r);
  const double half = std::min(r.width, r.height) / 2;
  const double scale = std::min(1.0, half / (kCornerReach * radius));
  const double reach = kCornerReach * radius * scale;
  const double ctrl = kCornerControl * radius * scale;
  const double l = r.minX(), t = r.minY(), rt = r.maxX(), b = r.maxY();
  Path p;
  p.moveTo({l + reach, t});
  p.lineTo({rt - reach, t});
  p.cubicTo({rt - ctrl, t}, {rt, t + ctrl}, {rt, t + reach});
  p.lineTo({rt, b - reach});
  p.cubicTo({rt, b - ctrl}, {rt - ctrl, b}, {rt - reach, b});
  p.lineTo({l + reach, b});
  p.cubicTo({l + ctrl, b}, {l, b - ctrl}, {l, b - reach});
  p.lineTo({l, t + reach});
  p.cubicTo({l, t + ctrl}, {l + ctrl, t}, {l + reach, t});
  p.close();
  return p;
}

}  // namespace tavilune::ui
