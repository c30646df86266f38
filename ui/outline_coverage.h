// A fill's or a line's coverage kept between frames. The open pile strokes
// each card's hairline and erases each card's shape every frame while the
// pile moves them by whole pixels; Cairo's stroker and scan converter cost
// more than the pixels. The coverage, keyed by the outline in device pixels
// from a whole pixel, is made once and painted again as a mask, through the
// boxes of its picture that hold anything.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/color.h"
#include "ui/key_bytes.h"
#include "ui/path.h"

namespace tavilune::ui {

class KeptCoverage;

class OutlineCoverage {
 public:
  // Device pixels of a coverage's picture from its top left corner; `full`
  // when every one is wholly covered.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool full = false;
    friend bool operator==(const Box&, const Box&) = default;
  };

  // The outline of `path` drawn through `user`, its ink within device
  // x0..x1, y0..y1: its picture is that box in whole pixels with one more
  // round it, so no ink is cut off.
  OutlineCoverage(const Path& path, const cairo_matrix_t& user, double x0, double y0, double x1, double y1);

  // Whether there is a picture to make (a finite, not empty box).
  bool placed() const { return width_ > 0 && height_ > 0; }
  // Adds something else the coverage depends on (a fill rule, a line's style).
  template <typename T>
  void dependsOn(const T& value) {
    appendBytesOf(key_, value);
  }

  // The coverage kept in `kept`, else an A8 picture drawn by `draw` on a
  // context placed over it with the outline's own transform, and kept.
  // Only its rows within device rows `fromY`..`toY` are drawn, those missing
  // of a kept one too: a band of a large picture pays for its own rows of a
  // large outline, the bands after it for theirs. The caller owns it; none
  // if memory is refused.
  cairo_surface_t* coverage(KeptCoverage& kept, double fromY, double toY,
                            const std::function<void(cairo_t*)>& draw) const;
  // Paints `color` through a coverage from `coverage()` with `cr`'s operator
  // and clips. `erasing` (an opaque destination-out) clears its wholly
  // covered boxes instead: the same zero pixels, without the blend.
  void paint(cairo_t* cr, cairo_surface_t* coverage, const RGBA& color, bool erasing) const;

  // The boxes of an A8 picture that hold any coverage: runs of rows alike
  // give a box for each of their runs of columns (its wholly covered middle
  // a box of its own); other rows are bounded together and split the same
  // way along their columns (a rounded card's top between its corners).
  static std::vector<Box> boxesOf(cairo_surface_t* coverage);

  // What a kept coverage carries besides its pixels (its boxes), to put
  // back on a picture of the same pixels made on another thread.
  static std::function<void(cairo_surface_t*)> carried(cairo_surface_t* coverage);

  // The store the Cairo canvas paints them from, one a drawing thread.
  static KeptCoverage& kept();
  static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

 private:
  // A box of a picture's bytes, read along its rows or, `turned`, along
  // its columns.
  struct Region {
    const std::uint8_t* data;
    int stride;
    int x0, y0, x1, y1;
    bool turned;
  };
  static void splitLines(const Region& region, std::vector<Box>& out);
  // What a coverage's picture carries: the boxes of its rows drawn so far,
  // and those rows, as begin and end pairs in order.
  struct Drawn {
    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> rows;
  };
  static void destroyDrawn(void* drawn) { delete static_cast<Drawn*>(drawn); }
  // Draws the rows of `wanted` (picture rows) that `drawn` lacks.
  void drawRows(cairo_surface_t* coverage, Drawn& drawn, std::pair<int, int> wanted,
                const std::function<void(cairo_t*)>& draw) const;

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string key_;
};

}  // namespace tavilune::ui
