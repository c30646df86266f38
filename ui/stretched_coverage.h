// The blurred coverage of an outline whose two ends are joined only by level
// straight sides (a rounded rectangle, a capsule), at any width. Away from
// its ends every column of such a blur is the same column, through the
// rasterizing, the box passes and the growing back alike, so it is kept as
// its two ends, each keyed by its own outline measured from the picture's
// edge on its side, and a coverage of any width is painted from them: pixel
// for pixel the blur of the whole outline, without blurring it or holding it
// whole.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/path.h"

namespace tavilune::ui {

class KeptCoverage;

class StretchedCoverage {
 public:
  // How the coverage is made: the outline is filled with `alpha` into a
  // working picture of `width` × `height` pixels, `factor` times smaller than
  // the device, blurred by `sigma` device pixels and grown back by `factor`.
  struct Blur {
    int factor = 1;
    int width = 0, height = 0;
    double sigma = 0;
    double alpha = 1;
    FillRule rule = FillRule::NonZero;
  };

  // `outline` in device pixels from the finished picture's top left corner.
  // None when no level straight run joins two ends, or when the middle is
  // too short for the ends' blur to stay apart.
  static std::optional<StretchedCoverage> of(const Path& outline, const Blur& blur);

  // The two ends the finished coverage (`factor` × the working size) is
  // painted from, the left one with a strip of middle columns beside it:
  // every middle column is the same, and the strip paints them all.
  class Ends {
   public:
    Ends(const Ends&) = delete;
    Ends& operator=(const Ends&) = delete;
    Ends(Ends&& other) noexcept;
    Ends& operator=(Ends&& other) noexcept;
    ~Ends();
    int width() const { return width_; }
    int height() const { return height_; }
    // Masks the source of `cr`, whose matrix is the identity, with the
    // finished coverage, its first pixel at device (x, y): each pixel's
    // mask is its byte of the whole coverage, as if it were painted whole.
    void mask(cairo_t* cr, int x, int y) const;

   private:
    friend class StretchedCoverage;
    Ends(cairo_surface_t* left, cairo_surface_t* right, int width, int stripAt);
    cairo_surface_t* left_;
    cairo_surface_t* right_;
    int width_, height_, stripAt_;
    int stripColumns() const;
  };

  // The ends kept in `kept`; ends missing are made and kept first. None if
  // memory is refused.
  std::optional<Ends> ends(KeptCoverage& kept) const;

  // The ends the canvas paints from, one store a drawing thread.
  static KeptCoverage& keptEnds();
  static constexpr std::size_t kKeptEndsBytes = std::size_t{12} << 20;

  // Columns taken from the left end's picture and from the right end's.
  int leftColumns() const { return left_; }
  int rightColumns() const { return right_; }
  // Middle columns kept beside the left end, painted side by side across
  // the middle, each paint a plain one of whole pixels: about this many
  // bytes, a bar's middle in a handful of paints.
  static constexpr int kStripBytes = 32 << 10;
  static constexpr int kFewestStripColumns = 64, kMostStripColumns = 512;

 private:
  StretchedCoverage(const Path& outline, const Blur& blur, double cutLeft, double cutRight);
  // The outline with its right end moved by `columns` working columns.
  Path stretched(int columns) const;
  // Makes the blur of the outline stretched to hold one middle column and
  // keeps its two ends, given to the caller too; false if memory is refused.
  bool makeEnds(KeptCoverage& kept, cairo_surface_t** left, cairo_surface_t** right) const;

  Path outline_;
  Blur blur_;
  // Points at or left of `cutLeft_` belong to the left end, at or right of
  // `cutRight_` to the right end; only level sides cross between.
  double cutLeft_, cutRight_;
  int left_ = 0, right_ = 0;
  // Where the strip starts in the left end's picture: on a 4-byte boundary,
  // so that a picture over its bytes alone may be made.
  int stripAt_ = 0, strip_ = 0;
  std::string leftKey_, rightKey_;
};

}  // namespace tavilune::ui
