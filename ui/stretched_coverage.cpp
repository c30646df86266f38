#include "ui/stretched_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ui/blur.h"
#include "ui/cairo_path.h"
#include "ui/kept_coverage.h"
#include "ui/key_bytes.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

// A piece of the outline as the span of x it may touch; a level line is the
// only piece that may cross between the two ends.
struct Span {
  double x0, x1;
  bool level;
};

std::vector<Span> spansOf(const Path& outline) {
  std::vector<Span> out;
  Point pen{}, start{};
  auto line = [&](Point to) {
    out.push_back({std::min(pen.x, to.x), std::max(pen.x, to.x), pen.y == to.y});
    pen = to;
  };
  // A fill closes every figure left open, with a line back to its start.
  auto closeOpen = [&] {
    if (pen.x != start.x || pen.y != start.y) line(start);
  };
  for (const auto& e : outline.elements()) {
    switch (e.verb) {
      case Path::Verb::Move:
        closeOpen();
        pen = start = e.points[0];
        break;
      case Path::Verb::Line:
        line(e.points[0]);
        break;
      case Path::Verb::Cubic:
        // A curve stays within its control points.
        out.push_back({std::min({pen.x, e.points[0].x, e.points[1].x, e.points[2].x}),
                       std::max({pen.x, e.points[0].x, e.points[1].x, e.points[2].x}), false});
        pen = e.points[2];
        break;
      case Path::Verb::Close:
        line(start);
        break;
    }
  }
  closeOpen();
  return out;
}

int pointsOf(const Path::Element& e) { return e.verb == Path::Verb::Cubic ? 3 : e.verb == Path::Verb::Close ? 0 : 1; }

// The widest gap between neighbouring x positions of the outline's points
// that nothing but level lines crosses.
std::optional<std::pair<double, double>> levelRun(const Path& outline) {
  std::vector<double> xs;
  for (const auto& e : outline.elements()) {
    for (int i = 0; i < pointsOf(e); ++i) {
      // A point that is not a number has no place to cut at.
      if (!std::isfinite(e.points[i].x) || !std::isfinite(e.points[i].y)) return std::nullopt;
      xs.push_back(e.points[i].x);
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const std::vector<Span> spans = spansOf(outline);
  std::optional<std::pair<double, double>> best;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double a = xs[i], b = xs[i + 1];
    if (best && b - a <= best->second - best->first) continue;
    const bool crossedLevel = std::all_of(spans.begin(), spans.end(),
                                          [&](const Span& s) { return s.level || s.x1 <= a || s.x0 >= b; });
    if (crossedLevel) best = {{a, b}};
  }
  return best;
}

// Copies `columns` columns from `from` (starting at `fromX`) to `to` (at `toX`), every row.
void copyColumns(cairo_surface_t* from, int fromX, cairo_surface_t* to, int toX, int columns, int rows) {
  const int inStride = cairo_image_surface_get_stride(from), outStride = cairo_image_surface_get_stride(to);
  const std::uint8_t* in = cairo_image_surface_get_data(from);
  std::uint8_t* out = cairo_image_surface_get_data(to);
  for (int y = 0; y < rows; ++y)
    std::memcpy(out + static_cast<std::size_t>(y) * outStride + toX, in + static_cast<std::size_t>(y) * inStride + fromX,
                static_cast<std::size_t>(columns));
}

bool isPicture(cairo_surface_t* s) {
  return s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_data(s) != nullptr;
}

}  // namespace

std::optional<StretchedCoverage> StretchedCoverage::of(const Path& outline, const Blur& blur) {
  if (blur.factor < 1 || blur.width <= 0 || blur.height <= 0 || outline.isEmpty()) return std::nullopt;
  const auto run = levelRun(outline);
  if (!run) return std::nullopt;
  StretchedCoverage out(outline, blur, run->first, run->second);
  const int whole = blur.width * blur.factor;
  // The two ends' columns must not meet, and both must lie in the picture.
  if (out.left_ <= 0 || out.right_ <= 0 || out.left_ + out.right_ > whole) return std::nullopt;
  return out;
}

StretchedCoverage::StretchedCoverage(const Path& outline, const Blur& blur, double cutLeft, double cutRight)
    : outline_(outline), blur_(blur), cutLeft_(cutLeft), cutRight_(cutRight) {
  const int f = blur.factor;
  const int spread = blurSpread(blur.sigma / f);
  // Working columns that hold nothing of the ends before the blur, with a
  // column to spare on each side, widened by how far the blur carries.
  const int firstMiddle = static_cast<int>(std::ceil(cutLeft / f)) + 1 + spread;
  const int pastMiddle = static_cast<int>(std::floor(cutRight / f)) - 1 - spread;
  // Grown back, device column i blends working columns ⌊(i + ½) / f − ½⌋ and
  // the one after it.
  const int whole = blur.width * f;
  left_ = f == 1 ? firstMiddle : firstMiddle * f + f / 2;
  right_ = whole - (f == 1 ? pastMiddle : (pastMiddle - 1) * f + f / 2);
  stripAt_ = (left_ + 3) / 4 * 4;
  strip_ = std::clamp((kStripBytes / std::max(1, blur.height * f) + 3) / 4 * 4, kFewestStripColumns, kMostStripColumns);

  // The keys: what each end's columns depend on, the other end's points by
  // their height alone (the level sides between them). A point counts only
  // as the working picture's rasterizer takes it, rounded to 1/256 of a
  // working pixel to even: left finer, the last bits of an outline far off
  // would tell equal ends apart.
  auto onGrid = [f](double v) { return std::nearbyint(v / f * 256); };
  auto key = [&](char side, double from) {
    std::string k;
    k.reserve(40 + outline.elements().size() * 40);
    k += side;
    appendBytesOf(k, f);
    appendBytesOf(k, blur.height);
    appendBytesOf(k, blur.sigma);
    appendBytesOf(k, blur.alpha);
    appendBytesOf(k, static_cast<int>(blur.rule));
    for (const auto& e : outline.elements()) {
      appendBytesOf(k, static_cast<char>(e.verb));
      for (int i = 0; i < pointsOf(e); ++i) {
        const Point p = e.points[i];
        const bool own = side == 'L' ? p.x <= cutLeft : p.x >= cutRight;
        k += own ? 'o' : 'x';
        if (own) appendBytesOf(k, onGrid(p.x - from));
        appendBytesOf(k, onGrid(p.y));
      }
    }
    return k;
  };
  leftKey_ = key('L', 0);
  rightKey_ = key('R', whole);
}

Path StretchedCoverage::stretched(int columns) const {
  const double by = static_cast<double>(columns) * blur_.factor;
  Path out;
  for (const auto& e : outline_.elements()) {
    Point p[3] = {e.points[0], e.points[1], e.points[2]};
    for (int i = 0; i < pointsOf(e); ++i)
      if (p[i].x >= cutRight_) p[i].x += by;
    switch (e.verb) {
      case Path::Verb::Move:
        out.moveTo(p[0]);
        break;
      case Path::Verb::Line:
        out.lineTo(p[0]);
        break;
      case Path::Verb::Cubic:
        out.cubicTo(p[0], p[1], p[2]);
        break;
      case Path::Verb::Close:
        out.close();
        break;
    }
  }
  return out;
}

bool StretchedCoverage::makeEnds(KeptCoverage& kept, cairo_surface_t** left, cairo_surface_t** right) const {
  const int f = blur_.factor;
  const int whole = blur_.width * f;
  // Just wide enough for the strip between the two ends: making the ends
  // costs what they cover, not the whole width.
  const int need = stripAt_ + strip_ + right_ - whole;
  const int columns = need > 0 ? (need + f - 1) / f : -(-need / f);
  const int width = blur_.width + columns;
  cairo_surface_t* work = PicturePool::shared().surface(CAIRO_FORMAT_A8, width, blur_.height);
  if (!isPicture(work)) {
    cairo_surface_destroy(work);
    return false;
  }
  cairo_t* cr = cairo_create(work);
  cairo_scale(cr, 1.0 / f, 1.0 / f);
  setCairoPath(cr, stretched(columns));
  cairo_set_fill_rule(cr, blur_.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr, 0, 0, 0, blur_.alpha);
  cairo_fill(cr);
  cairo_destroy(cr);
  boxBlur(work, blur_.sigma / f);
  cairo_surface_t* grown = work;
  if (f > 1) {
    grown = upscaledCoverage(work, f);
    cairo_surface_destroy(work);
  }
  cairo_surface_flush(grown);
  const int height = blur_.height * f, grownWidth = width * f;
  bool made = isPicture(grown);
  // The left end with the strip, and the right end.
  cairo_surface_t* leftEnd = PicturePool::shared().surface(CAIRO_FORMAT_A8, stripAt_ + strip_, height);
  cairo_surface_t* rightEnd = PicturePool::shared().surface(CAIRO_FORMAT_A8, right_, height);
  made = made && isPicture(leftEnd) && isPicture(rightEnd);
  if (made) {
    copyColumns(grown, 0, leftEnd, 0, stripAt_ + strip_, height);
    copyColumns(grown, grownWidth - right_, rightEnd, 0, right_, height);
    cairo_surface_mark_dirty(leftEnd);
    cairo_surface_mark_dirty(rightEnd);
    kept.keep(leftKey_, {leftEnd, 0, 0});
    kept.keep(rightKey_, {rightEnd, 0, 0});
    *left = leftEnd;
    *right = rightEnd;
  } else {
    cairo_surface_destroy(leftEnd);
    cairo_surface_destroy(rightEnd);
  }
  cairo_surface_destroy(grown);
  return made;
}

KeptCoverage& StretchedCoverage::keptEnds() {
  // One a drawing thread, like the canvas's other kept pictures.
  thread_local KeptCoverage ends(kKeptEndsBytes);
  return ends;
}

std::optional<StretchedCoverage::Ends> StretchedCoverage::ends(KeptCoverage& kept) const {
  const int height = blur_.height * blur_.factor;
  auto fits = [height](cairo_surface_t* s, int columns) {
    return isPicture(s) && cairo_image_surface_get_width(s) == columns && cairo_image_surface_get_height(s) == height;
  };
  KeptCoverage::Piece leftEnd = kept.find(leftKey_), rightEnd = kept.find(rightKey_);
  if (!fits(leftEnd.surface, stripAt_ + strip_) || !fits(rightEnd.surface, right_)) {
    cairo_surface_destroy(leftEnd.surface);
    cairo_surface_destroy(rightEnd.surface);
    leftEnd.surface = rightEnd.surface = nullptr;
    if (!makeEnds(kept, &leftEnd.surface, &rightEnd.surface)) return std::nullopt;
  }
  return Ends(leftEnd.surface, rightEnd.surface, blur_.width * blur_.factor, stripAt_);
}

StretchedCoverage::Ends::Ends(cairo_surface_t* left, cairo_surface_t* right, int width, int stripAt)
    : left_(left),
      right_(right),
      width_(width),
      height_(cairo_image_surface_get_height(left)),
      stripAt_(stripAt) {}

StretchedCoverage::Ends::Ends(Ends&& other) noexcept
    : left_(std::exchange(other.left_, nullptr)),
      right_(std::exchange(other.right_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      stripAt_(other.stripAt_) {}

StretchedCoverage::Ends& StretchedCoverage::Ends::operator=(Ends&& other) noexcept {
  if (this != &other) {
    cairo_surface_destroy(left_);
    cairo_surface_destroy(right_);
    left_ = std::exchange(other.left_, nullptr);
    right_ = std::exchange(other.right_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
    stripAt_ = other.stripAt_;
  }
  return *this;
}

int StretchedCoverage::Ends::stripColumns() const { return cairo_image_surface_get_width(left_) - stripAt_; }

StretchedCoverage::Ends::~Ends() {
  cairo_surface_destroy(left_);
  cairo_surface_destroy(right_);
}

void StretchedCoverage::Ends::mask(cairo_t* cr, int x, int y) const {
  // Each piece a picture over some of the left end's bytes, or the right
  // end, painted whole on whole pixels: each pixel takes its one byte, by
  // the same plain paint as from the whole picture, and no clip is needed.
  std::uint8_t* bytes = cairo_image_surface_get_data(left_);
  const int stride = cairo_image_surface_get_stride(left_);
  auto paint = [&](int from, int columns, int at) {
    cairo_surface_t* piece = cairo_image_surface_create_for_data(bytes + from, CAIRO_FORMAT_A8, columns, height_, stride);
    cairo_mask_surface(cr, piece, at, y);
    cairo_surface_destroy(piece);
  };
  const int rightAt = x + width_ - cairo_image_surface_get_width(right_);
  // The left end with as much of its strip as the middle takes, then the
  // strip side by side, the last one cut where the middle ends.
  const int first = std::min(cairo_image_surface_get_width(left_), rightAt - x);
  paint(0, first, x);
  const int strip = stripColumns();
  for (int at = x + first; at < rightAt; at += strip) paint(stripAt_, std::min(strip, rightAt - at), at);
  cairo_mask_surface(cr, right_, rightAt, y);
}

}  // namespace tavilune::ui
