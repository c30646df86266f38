#include "ui/kept_gradient.h"

#include <cmath>

#include "ui/key_bytes.h"

namespace tavilune::ui {

namespace {

Point unitPoint(const Rect& bounds, Point unit) {
  return {bounds.minX() + unit.x * bounds.width, bounds.minY() + unit.y * bounds.height};
}

void addStops(cairo_pattern_t* p, const LinearGradient& g, double opacity) {
  for (const auto& s : g.stops)
    cairo_pattern_add_color_stop_rgba(p, s.location, s.color.red, s.color.green, s.color.blue, s.color.alpha * opacity);
}

bool opaque(const LinearGradient& g, double opacity) {
  if (opacity < 1 || g.stops.empty()) return false;
  for (const auto& s : g.stops)
    if (s.color.alpha < 1) return false;
  return true;
}

thread_local int filledOnceScopes = 0;

}  // namespace

KeptGradient::FilledOnce::FilledOnce() { ++filledOnceScopes; }

KeptGradient::FilledOnce::~FilledOnce() { --filledOnceScopes; }

bool KeptGradient::fillingOnce() { return filledOnceScopes > 0 || KeptCoverage::drawingOnePicture(); }

KeptCoverage& KeptGradient::shared() {
  // One a drawing thread: Cairo's pixel images are not shared across threads.
  // A gradient's picture covers its whole box, most of it past a band: a
  // picture drawn once keeps none.
  thread_local KeptCoverage store(kByteLimit, KeptCoverage::InOnePicture::notKept);
  return store;
}

cairo_pattern_t* KeptGradient::direct(const LinearGradient& g, const Rect& b, double opacity) {
  const Point s = unitPoint(b, g.start), e = unitPoint(b, g.end);
  cairo_pattern_t* p = cairo_pattern_create_linear(s.x, s.y, e.x, e.y);
  addStops(p, g, opacity);
  return p;
}

std::optional<KeptGradient::Box> KeptGradient::box(const LinearGradient& g, const Rect& b, const cairo_matrix_t& user,
                                                   double opacity) {
  if (user.xy != 0 || user.yx != 0 || b.isNull() || g.stops.empty()) return std::nullopt;
  double x0 = b.minX(), y0 = b.minY(), x1 = b.maxX(), y1 = b.maxY();
  cairo_matrix_transform_point(&user, &x0, &y0);
  cairo_matrix_transform_point(&user, &x1, &y1);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return std::nullopt;
  Box out;
  const double left = std::floor(std::min(x0, x1)), top = std::floor(std::min(y0, y1));
  const double width = std::ceil(std::max(x0, x1)) - left, height = std::ceil(std::max(y0, y1)) - top;
  if (width < 1 || height < 1 || width * height > kMaxPixels) return std::nullopt;
  out.x = static_cast<int>(left);
  out.y = static_cast<int>(top);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  Point s = unitPoint(b, g.start), e = unitPoint(b, g.end);
  // Ends level in one direction (as Cairo is given them, in user space)
  // leave the colour the same along it, at every pixel: Cairo's gradient
  // then depends on the other coordinate only.
  using Varies = Box::Varies;
  out.varies = s.x == e.x ? Varies::down : s.y == e.y ? Varies::across : Varies::bothWays;
  cairo_matrix_transform_point(&user, &s.x, &s.y);
  cairo_matrix_transform_point(&user, &e.x, &e.y);
  // The picture's size, the ends in device pixels from the box's corner
  // where the colour changes, and the stops: all the picture depends on.
  std::string& k = out.key;
  k.reserve(48 + g.stops.size() * 40);
  appendBytesOf(k, out.varies);
  if (out.varies == Varies::down) {
    appendBytesOf(k, out.pictureWidth());
  } else {
    appendBytesOf(k, out.width);
    appendBytesOf(k, s.x - left);
    appendBytesOf(k, e.x - left);
  }
  if (out.varies != Varies::across) {
    appendBytesOf(k, out.height);
    appendBytesOf(k, s.y - top);
    appendBytesOf(k, e.y - top);
  }
  for (const auto& stop : g.stops) {
    appendBytesOf(k, stop.location);
    appendBytesOf(k, stop.color.red);
    appendBytesOf(k, stop.color.green);
    appendBytesOf(k, stop.color.blue);
    appendBytesOf(k, stop.color.alpha * opacity);
  }
  return out;
}

cairo_pattern_t* KeptGradient::pattern(const LinearGradient& g, const Rect& b, const cairo_matrix_t& user,
                                       double opacity, const Box& box) {
  cairo_surface_t* picture = shared().find(box.key).surface;
  if (!picture) {
    picture = cairo_image_surface_create(opaque(g, opacity) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                         box.pictureWidth(), box.pictureHeight());
    cairo_t* cr = cairo_create(picture);
    // The picture's pixels are the device's pixels from the box's corner
    // (its first columns or row of them alone when that is all it keeps).
    cairo_translate(cr, -box.x, -box.y);
    cairo_transform(cr, &user);
    cairo_pattern_t* gradient = direct(g, b, opacity);
    cairo_set_source(cr, gradient);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    if (box.varies != Box::Varies::bothWays || !fillingOnce()) shared().keep(box.key, {picture, 0, 0});
  }
  cairo_pattern_t* p = cairo_pattern_create_for_surface(picture);
  cairo_surface_destroy(picture);
  // User space to the picture's pixels: to the device, then from the corner.
  cairo_matrix_t toPicture = user, corner;
  cairo_matrix_init_translate(&corner, -box.x, -box.y);
  cairo_matrix_multiply(&toPicture, &toPicture, &corner);
  cairo_pattern_set_matrix(p, &toPicture);
  // Each device pixel takes its own picture pixel. A strip or row is
  // repeated over the box (padded, Pixman fetches its pixels one by one:
  // the fill takes half again as long).
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(p, box.varies == Box::Varies::bothWays ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
  return p;
}

}  // namespace tavilune::ui
