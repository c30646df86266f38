/*
 * Builds an outline as one flat list of elements beside a pen position and the start of the
 * current subpath. moveTo, lineTo, cubicTo and close append to the list and move the pen, and
 * arcTo and the shape builders here are made of those calls. A line or curve on an empty path
 * first records a Move at the pen. transformed and bounds read the list back without changing it.
 */
#include "ui/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavilune::ui {

namespace {

// Control distance of a quarter circle drawn as one cubic.
constexpr double kQuarterKappa = 0.5522847498307936;

// Parameters in (0, 1) where one coordinate of a cubic has a turning point.
void extremes(double p0, double p1, double p2, double p3, std::vector<double>& out) {
  // A third of the derivative is a t² + b t + c. For 0, 10, 10, 0 that gives a = 0, b = -20 and c
  // = 10, so the linear branch finds t = 0.5.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  auto keep = [&out](double t) {
    // The ends are left out because bounds takes them as points of their own.
    if (t > 0 && t < 1) out.push_back(t);
  };
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) keep(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double root = std::sqrt(disc);
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

}  // namespace

void Path::moveTo(Point p) {
  elements_.push_back({Verb::Move, {p, {}, {}}});
  current_ = subpathStart_ = p;
}

void Path::lineTo(Point p) {
  if (elements_.empty()) moveTo(current_);
  elements_.push_back({Verb::Line, {p, {}, {}}});
  current_ = p;
}

void Path::cubicTo(Point c1, Point c2, Point end) {
  if (elements_.empty()) moveTo(current_);
  elements_.push_back({Verb::Cubic, {c1, c2, end}});
  current_ = end;
}

// Closing an empty path records nothing, so it stays empty. Otherwise the pen goes back to the
// subpath's start, and a line added next runs from there without a new Move.
void Path::close() {
  if (elements_.empty()) return;
  elements_.push_back({Verb::Close, {}});
  current_ = subpathStart_;
}

void Path::arcTo(Point corner, Point next, double radius) {
  const Point from = current_;
  const double ax = from.x - corner.x, ay = from.y - corner.y;
  const double bx = next.x - corner.x, by = next.y - corner.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  const double cross = ax * by - ay * bx;
  // cross is la * lb times the sine of the angle between the arms, so this limit tests the angle
  // whatever their lengths. An arm of no length has no direction, and the negated comparison also
  // catches a NaN radius.
  if (!(radius > 0) || la == 0 || lb == 0 || std::abs(cross) < 1e-12 * la * lb) {
    lineTo(corner);
    return;
  }
  const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
  // The angle between the two arms at the corner, and the turn the arc makes.
  const double between = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
  const double reach = radius / std::tan(between / 2);
  const Point start{corner.x + ux * reach, corner.y + uy * reach};
  const Point end{corner.x + vx * reach, corner.y + vy * reach};
  // The centre lies on the bisector, radius / sin(half angle) from the corner.
  const double bisX = ux + vx, bisY = uy + vy;
  const double bisLength = std::hypot(bisX, bisY);
  const double toCentre = radius / std::sin(between / 2);
  const Point centre{corner.x + bisX / bisLength * toCentre, corner.y + bisY / bisLength * toCentre};
  lineTo(start);
  const double turn = std::numbers::pi - between;
  const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  // The sign of cross tells which way the path turns. With the pen at (0, 36) and next at (36, 0)
  // from the corner, cross is -1296 and the angle grows from a0.
  const double direction = cross > 0 ? -1.0 : 1.0;
  // At most a quarter circle per cubic keeps the curve within a hair of the circle.
  const int pieces = std::max(1, static_cast<int>(std::ceil(turn / (std::numbers::pi / 2) - 1e-9)));
  // The 1e-9 above keeps a quarter turn that rounding left slightly too large from taking two
  // cubics. The max keeps a nearly straight bend at one piece, so this can't divide by zero.
  const double step = direction * turn / pieces;
  const double k = 4.0 / 3.0 * std::tan(std::abs(step) / 4);
  for (int i = 0; i < pieces; ++i) {
    const double t0 = a0 + step * i, t1 = t0 + step;
    const Point p0{centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0)};
    // The last piece ends on the touching point itself, so rounding in the angles can't carry the
    // pen off the second arm.
    const Point p1 = i + 1 == pieces ? end : Point{centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1)};
    const double s = direction * k * radius;
    cubicTo({p0.x - s * std::sin(t0), p0.y + s * std::cos(t0)}, {p1.x + s * std::sin(t1), p1.y - s * std::cos(t1)},
            p1);
  }
}

void Path::append(const Path& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  if (!other.elements_.empty()) {
    current_ = other.current_;
    subpathStart_ = other.subpathStart_;
  }
}

Path Path::transformed(const Affine& t) const {
  Path out = *this;
  for (auto& e : out.elements_) {
    // Only the points a verb uses are mapped. The others stay zero, because == compares all three
    // and would otherwise tell equal outlines apart.
    const int n = e.verb == Verb::Cubic ? 3 : (e.verb == Verb::Close ? 0 : 1);
    for (int i = 0; i < n; ++i) e.points[i] = t.apply(e.points[i]);
  }
  out.current_ = t.apply(current_);
  out.subpathStart_ = t.apply(subpathStart_);
  return out;
}

Rect Path::bounds() const {
  if (elements_.empty()) return Rect::null();
  double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
  auto take = [&](Point p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  };
  Point pen{};
  std::vector<double> ts;
  for (const auto& e : elements_) {
    switch (e.verb) {
      case Verb::Move:
      case Verb::Line:
        take(e.points[0]);
        pen = e.points[0];
        break;
      case Verb::Cubic:
        // The curve's start was already taken as an earlier element's end, so the end and the
        // turning points complete its extent.
        take(e.points[2]);
        ts.clear();
        extremes(pen.x, e.points[0].x, e.points[1].x, e.points[2].x, ts);
        extremes(pen.y, e.points[0].y, e.points[1].y, e.points[2].y, ts);
        for (double t : ts) take(cubicAt(pen, e.points[0], e.points[1], e.points[2], t));
        pen = e.points[2];
        break;
      case Verb::Close:
        break;
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Path Path::rect(const Rect& r) {
  Path p;
  p.moveTo({r.minX(), r.minY()});
  p.lineTo({r.maxX(), r.minY()});
  p.lineTo({r.maxX(), r.maxY()});
  p.lineTo({r.minX(), r.maxY()});
  p.close();
  return p;
}

Path Path::ellipse(const Rect& r) {
  const double rx = r.width / 2, ry = r.height / 2;
  const double cx = r.midX(), cy = r.midY();
  const double kx = rx * kQuarterKappa, ky = ry * kQuarterKappa;
  Path p;
  p.moveTo({cx + rx, cy});
  p.cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  p.cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  p.cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  p.cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  p.close();
  return p;
}

Path Path::capsule(const Rect& r) { return roundedRect(r, std::min(r.width, r.height) / 2); }

Path Path::roundedRect(const Rect& r, double cornerRadius) {
  const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width, r.height) / 2);
  // No radius gives the five elements of rect, not ten with curves of no size.
  if (radius <= 0) return rect(r);
  // Each control lies k past its touching point towards the corner: about 5.52 for a radius of 10.
  const double k = radius * kQuarterKappa;
  const double l = r.minX(), t = r.minY(), rt = r.maxX(), b = r.maxY();
  Path p;
  p.moveTo({l + radius, t});
  p.lineTo({rt - radius, t});
  p.cubicTo({rt - radius + k, t}, {rt, t + radius - k}, {rt, t + radius});
  p.lineTo({rt, b - radius});
  p.cubicTo({rt, b - radius + k}, {rt - radius + k, b}, {rt - radius, b});
  p.lineTo({l + radius, b});
  p.cubicTo({l + radius - k, b}, {l, b - radius + k}, {l, b - radius});
  p.lineTo({l, t + radius});
  p.cubicTo({l, t + radius - k}, {l + radius - k, t}, {l + radius, t});
  p.close();
  return p;
}

}  // namespace tavilune::ui
