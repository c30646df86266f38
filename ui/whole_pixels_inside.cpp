#include "ui/whole_pixels_inside.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace tavilune::ui {

namespace {

struct Side {
  double at;        // the line it lies on
  double from, to;  // its extent along that line
};

// The outline's points in order (its control points with them) with no
// point repeated, or none when it is not a single outline.
std::vector<Point> controlPolygon(const Path& path) {
  std::vector<Point> out;
  out.reserve(path.elements().size() * 3);
  bool moved = false, closed = false;
  auto add = [&out](Point p) {
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  };
  for (const auto& e : path.elements()) {
    if (closed) return {};
    switch (e.verb) {
      case Path::Verb::Move:
        if (moved) return {};
        moved = true;
        add(e.points[0]);
        break;
      case Path::Verb::Line:
        add(e.points[0]);
        break;
      case Path::Verb::Cubic:
        for (int i = 0; i < 3; ++i) add(e.points[i]);
        break;
      case Path::Verb::Close:
        closed = true;
        break;
    }
  }
  if (out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

// Whether the polygon turns one way only and goes round once: then each
// curve bulges outwards from its chord, and the region holds the polygon of
// its on-curve points, whose every two sides span a part of it. Going round
// once, its sides' heading turns up and down exactly once each.
bool convex(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  std::vector<int> rising;  // each side's heading up or down, level ones left out
  rising.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    const double size = (std::abs(ux) + std::abs(uy)) * (std::abs(vx) + std::abs(vy));
    if (std::abs(cross) <= 1e-9 * size) {
      if (dot < 0) return false;  // doubles back
    } else {
      const int s = cross > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    if (uy != 0) rising.push_back(uy > 0 ? 1 : -1);
  }
  int turns = 0;
  for (std::size_t i = 0; i < rising.size(); ++i) turns += rising[i] != rising[(i + 1) % rising.size()];
  return sign != 0 && turns == 2;
}

}  // namespace

std::vector<PixelBox> wholePixelsInside(const Path& deviceOutline) {
  const std::vector<Point> polygon = controlPolygon(deviceOutline);
  if (!convex(polygon)) return {};
  // Level sides among the straight lines, the closing one included.
  std::vector<Side> across, down;
  across.reserve(4);
  down.reserve(4);
  Point pen{}, start{};
  auto side = [&](Point a, Point b) {
    if (a.y == b.y && a.x != b.x) across.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
    if (a.x == b.x && a.y != b.y) down.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y)});
  };
  for (const auto& e : deviceOutline.elements()) {
    switch (e.verb) {
      case Path::Verb::Move:
        pen = start = e.points[0];
        break;
      case Path::Verb::Line:
        side(pen, e.points[0]);
        pen = e.points[0];
        break;
      case Path::Verb::Cubic:
        pen = e.points[2];
        break;
      case Path::Verb::Close:
        side(pen, start);
        pen = start;
        break;
    }
  }
  // A many-sided polygon gains nothing here worth its pairs.
  constexpr std::size_t kMostSides = 8;
  std::vector<PixelBox> out;
  out.reserve(4);
  auto between = [&out](const std::vector<Side>& sides, bool level) {
    if (sides.size() > kMostSides) return;
    for (std::size_t i = 0; i < sides.size(); ++i)
      for (std::size_t j = i + 1; j < sides.size(); ++j) {
        const Side& a = sides[i];
        const Side& b = sides[j];
        if (a.at == b.at) continue;
        const int lo = static_cast<int>(std::ceil(std::max(a.from, b.from)));
        const int hi = static_cast<int>(std::floor(std::min(a.to, b.to)));
        const int near = static_cast<int>(std::ceil(std::min(a.at, b.at)));
        const int far = static_cast<int>(std::floor(std::max(a.at, b.at)));
        if (hi <= lo || far <= near) continue;
        out.push_back(level ? PixelBox{lo, near, hi, far} : PixelBox{near, lo, far, hi});
      }
  };
  between(across, true);
  between(down, false);
  return out;
}

std::vector<PixelBox> pixelsOutside(const PixelBox& box, const std::vector<PixelBox>& taken) {
  const cairo_rectangle_int_t whole{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  cairo_region_t* region = cairo_region_create_rectangle(&whole);
  for (const PixelBox& t : taken) {
    const cairo_rectangle_int_t r{t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0};
    cairo_region_subtract_rectangle(region, &r);
  }
  std::vector<PixelBox> out;
  const int n = cairo_region_num_rectangles(region);
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    out.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  cairo_region_destroy(region);
  return out;
}

}  // namespace tavilune::ui
