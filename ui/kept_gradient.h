// Gradient fills kept between frames. Filling a shape with a linear gradient
// computes the gradient at every pixel, in floating point, each time; the
// pile's cards fill the same outline box with the same gradient frame after
// frame. The gradient over a box of whole device pixels depends only on the
// box's size, the ends measured from its corner and the stops, so it is
// painted once into a picture (without alpha when every stop is opaque, which
// lets the fill copy pixels instead of blending them) and filled from again.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <optional>
#include <string>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/kept_coverage.h"

namespace tavilune::ui {

class KeptGradient {
 public:
  // What a kept gradient's picture is keyed by and placed at.
  struct Box {
    std::string key;
    int x = 0, y = 0, width = 0, height = 0;  // device pixels
  };
  // The box a fill of `bounds` (user space, under `user`) with `gradient` at
  // `opacity` would paint; none when a slanted transform or a box too large
  // to keep would make it differ or cost more than it saves.
  static std::optional<Box> box(const LinearGradient& gradient, const Rect& bounds, const cairo_matrix_t& user,
                                double opacity);
  // A pattern that fills with the gradient under `user`, from the picture
  // kept for `box` (painted now if missing); the caller destroys it.
  static cairo_pattern_t* pattern(const LinearGradient& gradient, const Rect& bounds, const cairo_matrix_t& user,
                                  double opacity, const Box& box);

  // The gradient pattern itself, ends at unit points of `bounds`.
  static cairo_pattern_t* direct(const LinearGradient& gradient, const Rect& bounds, double opacity);

  // The store the Cairo canvas fills from, one a thread.
  static KeptCoverage& shared();
  static constexpr std::size_t kByteLimit = std::size_t{8} << 20;
  static constexpr int kMaxPixels = 1 << 20;
};

}  // namespace tavilune::ui
