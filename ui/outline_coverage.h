// A fill's or a line's coverage kept between frames. The open pile strokes
// each card's hairline and erases each card's shape every frame while the
// pile moves them by whole pixels; Cairo's stroker and scan converter cost
// more than the pixels. The coverage, keyed by the outline in device pixels
// from a whole pixel, is made once and painted again as masks. Only the
// boxes of it that hold anything are kept, each its own mask: a hairline
// round a card keeps its few rows and columns, not the card it encloses.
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
  // Device pixels of a coverage from its box's top left corner; `full`
  // when every one is wholly covered.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool full = false;
    friend bool operator==(const Box&, const Box&) = default;
  };

  // How a coverage is painted: blended over what is there (a line), or
  // erasing it (a hole, an opaque destination-out), whose wholly covered
  // boxes are cleared and keep no pixels.
  enum class Painted { blended, erasing };

  // The outline of `path` drawn through `user`, its ink within device
  // x0..x1, y0..y1: its coverage spans that box in whole pixels with one
  // more round it, so no ink is cut off.
  OutlineCoverage(const Path& path, const cairo_matrix_t& user, double x0, double y0, double x1, double y1,
                  Painted painted);

  // Whether there is a picture to make (a finite, not empty box).
  bool placed() const { return width_ > 0 && height_ > 0; }
  // Adds something else the coverage depends on (a fill rule, a line's style).
  template <typename T>
  void dependsOn(const T& value) {
    appendBytesOf(key_, value);
  }

  // The coverage kept in `kept`, else one drawn by `draw` on a context
  // placed over an A8 picture of its rows with the outline's own transform,
  // and kept. Only its rows within device rows `fromY`..`toY` are drawn,
  // those missing of a kept one too (kept anew with them): a band of a large
  // picture pays for its own rows of a large outline, the bands after it for
  // theirs. What is kept is a picture of the boxes' bytes one after another,
  // each box's rows `cairo_format_stride_for_width` apart, and the boxes
  // travel with it. The caller owns it; none if memory is refused.
  cairo_surface_t* coverage(KeptCoverage& kept, double fromY, double toY,
                            const std::function<void(cairo_t*)>& draw) const;
  // Paints `color` through a coverage from `coverage()` with `cr`'s operator
  // and clips, box by box at whole device pixels: each pixel's blend depends
  // only on its own coverage, so the pixels are those of one mask of the
  // whole. An erasing coverage's wholly covered boxes are cleared instead:
  // the same zero pixels, without the blend.
  void paint(cairo_t* cr, cairo_surface_t* coverage, const RGBA& color) const;

  // The boxes of an A8 picture that hold any coverage: runs of rows alike
  // give a box for each of their runs of columns (its wholly covered middle
  // a box of its own); other rows are bounded together and split the same
  // way along their columns (a rounded card's top between its corners).
  static std::vector<Box> boxesOf(cairo_surface_t* coverage);

  // What a kept coverage carries besides its pixels (its boxes and where
  // each one's bytes lie), to put back on a picture of the same pixels made
  // on another thread.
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
  // A box of the coverage and where its bytes lie in the kept picture;
  // `stride` 0 when it keeps none (wholly covered, and erased).
  struct Part {
    Box box;
    std::size_t offset = 0;
    int stride = 0;
  };
  // Where a coverage's boxes lie, and its rows drawn so far as begin and
  // end pairs in order: what travels with its pixels to another thread.
  struct Layout {
    std::vector<Part> parts;
    std::vector<std::pair<int, int>> rows;
    std::size_t bytes = 0;
  };
  // What a kept picture carries: its layout, and on the thread that paints
  // it a mask pattern over each part's bytes, made when first painted.
  struct Drawn {
    explicit Drawn(Layout l) : layout(std::move(l)) {}
    ~Drawn();
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn&) = delete;
    Layout layout;
    std::vector<cairo_pattern_t*> masks;
  };
  static void destroyDrawn(void* drawn) { delete static_cast<Drawn*>(drawn); }
  // A picture holding `from`'s parts (a kept coverage, or none) and those of
  // the rows `gaps` (picture rows) drawn by `draw`; none if memory is refused.
  cairo_surface_t* withRows(cairo_surface_t* from, const std::vector<std::pair<int, int>>& gaps,
                            const std::function<void(cairo_t*)>& draw) const;
  // The mask over part `i`'s bytes of `coverage`, kept by `drawn`.
  static cairo_pattern_t* maskOf(cairo_surface_t* coverage, Drawn& drawn, std::size_t i);

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Painted painted_;
  std::string key_;
};

}  // namespace tavilune::ui
