/*
 * Maps a path's four corners to device pixels and returns their box if every side still runs level
 * or upright. Only a Move, three Lines and a Close are considered.
 */
#include "ui/device_rectangle.h"

#include <algorithm>

namespace tavilune::ui {

std::optional<Rect> deviceRectangle(const Path& path, const cairo_matrix_t& m) {
  const auto& e = path.elements();
  if (e.size() != 5 || e[0].verb != Path::Verb::Move || e[4].verb != Path::Verb::Close) return std::nullopt;
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && e[i].verb != Path::Verb::Line) return std::nullopt;
    xs[i] = e[i].points[0].x;
    ys[i] = e[i].points[0].y;
    cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
  }
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    // Compared exactly: a turn of 45 degrees fails, while uneven scaling or mirroring passes.
    if (xs[i] != xs[j] && ys[i] != ys[j]) return std::nullopt;
  }
  const double x0 = std::min({xs[0], xs[1], xs[2], xs[3]}), y0 = std::min({ys[0], ys[1], ys[2], ys[3]});
  return Rect{x0, y0, std::max({xs[0], xs[1], xs[2], xs[3]}) - x0, std::max({ys[0], ys[1], ys[2], ys[3]}) - y0};
}

}  // namespace tavilune::ui
