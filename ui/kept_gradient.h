// Gradient fills kept between frames. Filling a shape with a linear gradient
// computes the gradient at every pixel, in floating point, each time; the
// pile's cards fill the same outline box with the same gradient frame after
// frame. The gradient over a box of whole device pixels depends only on the
// box's size, the ends measured from its corner and the stops, so it is
// painted once into a picture (without alpha when every stop is opaque, which
// lets the fill copy pixels instead of blending them) and filled from again.
// A gradient whose colour changes only down the box (or only across it) is
// kept as a strip of a few columns (one row) of pixels, which the fill
// repeats over the box.
#pragma once

#include <cairo.h>

#include <algorithm>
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
    // Where the colour changes over the box: a strip of columns holds all
    // of a gradient that changes only down, a row one that changes only
    // across.
    enum class Varies { bothWays, down, across } varies = Varies::bothWays;
    int pictureWidth() const { return varies == Varies::down ? std::min(width, kColumnsKept) : width; }
    int pictureHeight() const { return varies == Varies::across ? 1 : height; }
  };
  // The box a fill of `bounds` (user space, under `user`) with `gradient` at
  // `opacity` would paint; none when a slanted transform or a box too large
  // to keep would make it differ or cost more than it saves.
  static std::optional<Box> box(const LinearGradient& gradient, const Rect& bounds, const cairo_matrix_t& user,
                                double opacity);
  // A pattern that fills with the gradient under `user`, from the picture
  // kept for `box` (painted now if missing, and kept unless it is a whole
  // box's and filled from once: see `FilledOnce`); the caller destroys it.
  static cairo_pattern_t* pattern(const LinearGradient& gradient, const Rect& bounds, const cairo_matrix_t& user,
                                  double opacity, const Box& box);

  // The gradient pattern itself, ends at unit points of `bounds`.
  static cairo_pattern_t* direct(const LinearGradient& gradient, const Rect& bounds, double opacity);

  // While one lives on a thread, what is drawn there goes into a picture
  // that is itself kept (a kept drawing being made) or drawn once: a
  // gradient's picture over a whole box is filled from that once and never
  // again while the picture lives, so it is let go after the fill. (Filling
  // from the gradient itself would start its rows where each span starts,
  // not at the box's edge, and differ from the picture by a shade.)
  class FilledOnce {
   public:
    FilledOnce();
    ~FilledOnce();
    FilledOnce(const FilledOnce&) = delete;
    FilledOnce& operator=(const FilledOnce&) = delete;
  };

  // The store the Cairo canvas fills from, one a thread.
  static KeptCoverage& shared();
  static constexpr std::size_t kByteLimit = std::size_t{8} << 20;
  static constexpr int kMaxPixels = 1 << 20;
  // Pixman repeats a narrow picture across a row a strip at a time: a strip
  // this wide fills about as fast as a whole box's picture, a single column
  // does not. (A row needs no more: the fill goes a row at a time.)
  static constexpr int kColumnsKept = 64;

 private:
  // Whether a `FilledOnce` is open on this thread or a picture is drawn once.
  static bool fillingOnce();
};

}  // namespace tavilune::ui
