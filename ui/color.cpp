/*
 * Blends two colours by moving each channel and the opacity separately; `t` is not clamped, so
 * values outside 0 to 1 extrapolate.
 */
#include "ui/color.h"

namespace tavilune::ui {

RGBA mix(const RGBA& from, const RGBA& to, double t) {
  auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  return RGBA::unit(lerp(from.red, to.red), lerp(from.green, to.green), lerp(from.blue, to.blue),
                    lerp(from.alpha, to.alpha));
}

}  // namespace tavilune::ui
