#include "ui/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavilune::ui {

namespace {

// y of a cubic Bézier timing curve from (0,0) to (1,1) at x, found by bisection.
double bezier(double x1, double y1, double x2, double y2, double x) {
  auto at = [](double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  double lo = 0, hi = 1, t = x;
  for (int i = 0; i < 60; ++i) {
    t = (lo + hi) / 2;
    if (at(x1, x2, t) < x) lo = t; else hi = t;
  }
  return at(y1, y2, t);
}

// A mass on a spring released from 0 towards 1 with no initial speed.
double springAt(double response, double damping, double t) {
  const double omega = 2 * std::numbers::pi / response;
  if (damping >= 1) return 1 - (1 + omega * t) * std::exp(-omega * t);
  const double wd = omega * std::sqrt(1 - damping * damping);
  return 1 - std::exp(-damping * omega * t) *
                 (std::cos(wd * t) + damping * omega / wd * std::sin(wd * t));
}

}  // namespace

Curve Curve::spring(double response, double damping) {
  Curve c{Kind::Spring, 0, response, damping};
  // Settled once the motion stays within 0.1 % of the distance.
  const double omega = 2 * std::numbers::pi / response;
  const double rate = std::max(1e-3, std::min(damping, 1.0)) * omega;
  c.duration = std::log(1000.0) / rate + (damping >= 1 ? 1.5 / omega : 0);
  return c;
}

double Curve::progress(double elapsed) const {
  if (elapsed <= 0) return 0;
  if (kind == Kind::Spring) return finished(elapsed) ? 1 : springAt(response, damping, elapsed);
  if (duration <= 0 || elapsed >= duration) return 1;
  const double x = elapsed / duration;
  switch (kind) {
    case Kind::Linear:
      return x;
    case Kind::EaseIn:
      return bezier(0.42, 0, 1, 1, x);
    case Kind::EaseOut:
      return bezier(0, 0, 0.58, 1, x);
    case Kind::EaseInOut:
      return bezier(0.42, 0, 0.58, 1, x);
    case Kind::Spring:
      break;
  }
  return x;
}

}  // namespace tavilune::ui
