#include "ui/blurred_coverages.h"

#include <algorithm>
#include <cmath>

#include "ui/blur.h"
#include "ui/cairo_canvas.h"
#include "ui/device_rectangle.h"
#include "ui/kept_coverage.h"
#include "ui/key_bytes.h"
#include "ui/stretched_coverage.h"
#include "ui/whole_pixels_inside.h"

namespace tavilune::ui {

std::optional<BlurredCoverages::CoverageKey> BlurredCoverages::coverageKey(const Path& path, FillRule rule, double alpha,
                                                                  const LayerStyle& style) const {
  if (!style.bounds || style.bounds->isNull()) return std::nullopt;
  // A shrunk layer draws in a device space of its own.
  if (canvas_.inShrunkLayer()) return std::nullopt;
  cairo_matrix_t user;
  cairo_get_matrix(canvas_.cr_, &user);
  if (user.xy != 0 || user.yx != 0) return std::nullopt;
  const double sigma = blurSigma(style.blurRadius) * canvas_.scale_;
  const int factor = blurShrinking(sigma);
  auto [x0, y0, x1, y1] = canvas_.blurReachOnDevice(style);
  CoverageKey out;
  int width = 0, height = 0;
  if (factor > 1) {
    // Shrunk: its picture is the reach clamped to the canvas, whatever clips.
    const CairoCanvas::DeviceBox whole = canvas_.wholeOnDevice();
    x0 = std::max(whole.x0, std::floor(x0)), y0 = std::max(whole.y0, std::floor(y0));
    x1 = std::min(whole.x1, std::ceil(x1)), y1 = std::min(whole.y1, std::ceil(y1));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    width = static_cast<int>((x1 - x0) / factor) + 3;
    height = static_cast<int>((y1 - y0) / factor) + 3;
  } else {
    // Full size: its picture is what the clips let through, so every clip
    // must be an upright rectangle holding the whole reach in whole pixels.
    x0 = std::floor(x0), y0 = std::floor(y0), x1 = std::ceil(x1), y1 = std::ceil(y1);
    const Rect whole{x0, y0, x1 - x0, y1 - y0};
    for (std::size_t i = canvas_.clipBase_; i < canvas_.clips_.size(); ++i) {
      const auto rect = deviceRectangle(canvas_.clips_[i].path, canvas_.clips_[i].matrix);
      if (!rect || rect->minX() > x0 || rect->minY() > y0 || rect->maxX() < x1 || rect->maxY() < y1) return std::nullopt;
    }
    const auto [cx0, cy0, cx1, cy1] = canvas_.clipOnWhole();
    if (cx0 > x0 || cy0 > y0 || cx1 < x1 || cy1 < y1) return std::nullopt;
    width = static_cast<int>(whole.width);
    height = static_cast<int>(whole.height);
    out.limited = true;
  }
  out.x = static_cast<int>(x0);
  out.y = static_cast<int>(y0);
  out.factor = factor;
  out.width = width;
  out.height = height;
  std::string& k = out.key;
  k.reserve(48 + path.elements().size() * 56);
  appendBytesOf(k, factor);
  appendBytesOf(k, width);
  appendBytesOf(k, height);
  appendBytesOf(k, sigma);
  appendBytesOf(k, alpha);
  appendBytesOf(k, static_cast<int>(rule));
  // The outline in device pixels from the whole pixel the picture starts at.
  for (const auto& e : path.elements()) {
    appendBytesOf(k, static_cast<char>(e.verb));
    const int points = e.verb == Path::Verb::Cubic ? 3 : e.verb == Path::Verb::Close ? 0 : 1;
    for (int i = 0; i < points; ++i) {
      double x = e.points[i].x, y = e.points[i].y;
      cairo_user_to_device(canvas_.cr_, &x, &y);
      // On the rasterizer's grid (1/256 of a pixel), which is all the
      // coverage depends on: left finer, the rounding of where an outline
      // stands would tell equal outlines apart.
      appendBytesOf(k, std::round((x - x0) * 256));
      appendBytesOf(k, std::round((y - y0) * 256));
    }
  }
  return out;
}

void BlurredCoverages::keepCoverage(cairo_surface_t* coverage, double x, double y) {
  if (!keeping_ || keeping_->depth != canvas_.layers_.size()) return;
  cairo_surface_set_device_offset(coverage, 0, 0);
  KeptCoverage::shared().keep(keeping_->key.key, {coverage, static_cast<int>(std::lround(x)) - keeping_->key.x,
                                                  static_cast<int>(std::lround(y)) - keeping_->key.y});
  keeping_.reset();
}

void BlurredCoverages::blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds) {
  canvas_.groupDeferred();
  const LayerStyle style{1, BlendMode::Normal, radius, bounds, color};
  blurredCoverage(
      path.isEmpty() ? std::nullopt : coverageKey(path, rule, color.alpha, style), color, radius, bounds,
      [&] { canvas_.fill(path, color, rule); },
      [&](const CoverageKey& key) { return stretchedCoverage(path, rule, color.alpha, radius, key); });
}

void BlurredCoverages::blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& stroke, double radius,
                                const Rect& bounds) {
  if (path.isEmpty() || stroke.width <= 0) return;
  canvas_.groupDeferred();
  const LayerStyle style{1, BlendMode::Normal, radius, bounds, color};
  auto key = coverageKey(path, FillRule::NonZero, color.alpha, style);
  if (key) {
    // The line's own shape, apart from any fill of the same outline.
    cairo_matrix_t user;
    cairo_get_matrix(canvas_.cr_, &user);
    key->key += 's';
    appendBytesOf(key->key, user.xx);
    appendBytesOf(key->key, user.yy);
    appendBytesOf(key->key, stroke.width);
    appendBytesOf(key->key, static_cast<int>(stroke.cap));
    appendBytesOf(key->key, static_cast<int>(stroke.join));
    appendBytesOf(key->key, stroke.miterLimit);
    for (const double dash : stroke.dash) appendBytesOf(key->key, dash);
  }
  blurredCoverage(std::move(key), color, radius, bounds, [&] { canvas_.stroke(path, color, stroke); });
}

void BlurredCoverages::paintCoverage(const CoverageKey& key, int x, int y, int width, int height, const RGBA& color,
                                     double radius, const Rect& bounds, const std::function<void(cairo_t*)>& mask) {
  // Painted as the layer would composite it: under the same limit.
  if (key.limited) {
    const double reach = 3 * blurSigma(radius) + 1;
    canvas_.save();
    canvas_.clip(Path::rect(bounds.inset(-reach, -reach)), FillRule::NonZero);
  }
  canvas_.blank_ = false;
  cairo_save(canvas_.cr_);
  cairo_identity_matrix(canvas_.cr_);
  canvas_.touchUser({static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)},
            0);
  const auto pieces = piecesToPaint({x, y, x + width, y + height});
  if (!pieces || !pieces->empty()) {
    if (pieces) {
      // Whole pixels on the device: what falls inside is what the paint
      // without them gives there.
      for (const PixelBox& b : *pieces) cairo_rectangle(canvas_.cr_, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      cairo_clip(canvas_.cr_);
    }
    cairo_set_source_rgba(canvas_.cr_, color.red, color.green, color.blue, 1);
    mask(canvas_.cr_);
  }
  cairo_restore(canvas_.cr_);
  if (key.limited) canvas_.restore();
}

std::optional<std::vector<PixelBox>> BlurredCoverages::piecesToPaint(const PixelBox& painted) const {
  std::vector<PixelBox> erased = canvas_.knockedOut();
  std::erase_if(erased, [&painted](const PixelBox& b) {
    return b.x1 <= painted.x0 || b.x0 >= painted.x1 || b.y1 <= painted.y0 || b.y0 >= painted.y1;
  });
  if (erased.empty()) return std::nullopt;
  return pixelsOutside(painted, erased);
}

std::optional<StretchedCoverage::Ends> BlurredCoverages::stretchedCoverage(const Path& path, FillRule rule, double alpha,
                                                                          double radius, const CoverageKey& key) const {
  // The outline in device pixels from the finished picture's first pixel,
  // which lies one working pixel before the working picture's when shrunk.
  const double left = key.x - key.margin(), top = key.y - key.margin();
  Path outline;
  auto at = [&](Point p) {
    cairo_user_to_device(canvas_.cr_, &p.x, &p.y);
    return Point{p.x - left, p.y - top};
  };
  for (const auto& e : path.elements()) {
    switch (e.verb) {
      case Path::Verb::Move:
        outline.moveTo(at(e.points[0]));
        break;
      case Path::Verb::Line:
        outline.lineTo(at(e.points[0]));
        break;
      case Path::Verb::Cubic:
        outline.cubicTo(at(e.points[0]), at(e.points[1]), at(e.points[2]));
        break;
      case Path::Verb::Close:
        outline.close();
        break;
    }
  }
  const auto stretched =
      StretchedCoverage::of(outline, {key.factor, key.width, key.height, blurSigma(radius) * canvas_.scale_, alpha, rule});
  if (!stretched) return std::nullopt;
  return stretched->ends(StretchedCoverage::keptEnds());
}

void BlurredCoverages::blurredCoverage(
    std::optional<CoverageKey> key, const RGBA& color, double radius, const Rect& bounds, const std::function<void()>& ink,
    const std::function<std::optional<StretchedCoverage::Ends>(const CoverageKey&)>& stretched) {
  const LayerStyle style{1, BlendMode::Normal, radius, bounds, color};
  if (key) {
    // Painted from its ends, the coverage is never held whole.
    if (auto ends = stretched ? stretched(*key) : std::nullopt) {
      paintCoverage(*key, key->x - key->margin(), key->y - key->margin(), ends->width(), ends->height(), color, radius,
                    bounds, [&](cairo_t* cr) { ends->mask(cr, key->x - key->margin(), key->y - key->margin()); });
      return;
    }
    const KeptCoverage::Piece kept = KeptCoverage::shared().find(key->key);
    if (kept.surface) {
      const int x = key->x + kept.x, y = key->y + kept.y;
      paintCoverage(*key, x, y, cairo_image_surface_get_width(kept.surface), cairo_image_surface_get_height(kept.surface),
                    color, radius, bounds, [&](cairo_t* cr) { cairo_mask_surface(cr, kept.surface, x, y); });
      cairo_surface_destroy(kept.surface);
      return;
    }
    // A coverage kept is drawn whole. A picture drawn once keeps only a
    // wide blur, drawn shrunk over all its bounds in every band anyway; any
    // other is drawn in each band only where it shows.
    if (!KeptCoverage::drawingOnePicture() || key->factor > 1)
      keeping_ = Keeping{std::move(*key), canvas_.layers_.size()};
  }
  canvas_.beginLayer(style);
  ink();
  canvas_.endLayer();
  keeping_.reset();
}

}  // namespace tavilune::ui
