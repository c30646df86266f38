// A Cairo canvas's blurred fills and outlines of one colour. Each is a
// coverage painted in its colour: from kept stretched ends, else the one kept
// from an earlier frame, else drawn in a coverage layer and kept when that
// layer composites.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/drawn_area.h"
#include "ui/stretched_coverage.h"

namespace tavilune::ui {

class CairoCanvas;

class BlurredCoverages {
 public:
  // Draws on `canvas`, which owns it.
  explicit BlurredCoverages(CairoCanvas& canvas) : canvas_(canvas) {}
  BlurredCoverages(const BlurredCoverages&) = delete;
  BlurredCoverages& operator=(const BlurredCoverages&) = delete;

  void blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds);
  void blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius, const Rect& bounds);
  // Whether a coverage layer being composited is to be kept.
  bool keeping() const { return keeping_.has_value(); }
  // Keeps a coverage just composited whose first pixel lies at device (x, y).
  void keepCoverage(cairo_surface_t* coverage, double x, double y);

 private:
  // A blurred fill's coverage as it would be made here: the key of what it
  // depends on, measured from a whole device pixel, and whether it is drawn
  // under its layer's limit. None where clips or a shrunk layer around it
  // would make it differ.
  struct CoverageKey {
    std::string key;
    int x = 0, y = 0;
    bool limited = false;
    // The working picture: shrunk `factor` times, `width` × `height` pixels.
    int factor = 1;
    int width = 0, height = 0;
    // A shrunk picture has a margin of one working pixel round it.
    int margin() const { return factor > 1 ? factor : 0; }
  };
  std::optional<CoverageKey> coverageKey(const Path& path, FillRule rule, double alpha, const LayerStyle& style) const;
  // The blurred fill being made, to be kept when its layer composites it.
  struct Keeping {
    CoverageKey key;
    std::size_t depth;
  };
  // A blurred outline of one colour, painted from the stretched ends
  // `stretched` gives when it gives them, else from the picture kept under
  // `key` when there is one, else drawn by `ink` in a coverage layer and kept.
  void blurredCoverage(
      std::optional<CoverageKey> key, const RGBA& color, double radius, const Rect& bounds,
      const std::function<void()>& ink,
      const std::function<std::optional<StretchedCoverage::Ends>(const CoverageKey&)>& stretched = nullptr);
  // Paints a blurred coverage made for `key`, `width` × `height` pixels with
  // its first at device (x, y), which `mask` masks the source with in device
  // space.
  void paintCoverage(const CoverageKey& key, int x, int y, int width, int height, const RGBA& color, double radius,
                     const Rect& bounds, const std::function<void(cairo_t*)>& mask);
  // The whole pixels of `painted` to paint when an erase to come takes out
  // some of them (none to paint when it takes all); none when it takes none.
  std::optional<std::vector<PixelBox>> piecesToPaint(const PixelBox& painted) const;
  // The kept ends of the blurred coverage of an outline whose ends are
  // joined by level sides (`StretchedCoverage`); none if it is not such an
  // outline.
  std::optional<StretchedCoverage::Ends> stretchedCoverage(const Path& path, FillRule rule, double alpha, double radius,
                                                           const CoverageKey& key) const;

  CairoCanvas& canvas_;
  std::optional<Keeping> keeping_;
};

}  // namespace tavilune::ui
