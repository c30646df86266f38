#include <cmath>
#include <cstdio>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_drawing.h"

namespace tavilune::ui {

namespace {

// Where a drawing lands within a device pixel, to 1/256 of a pixel: finer
// than the rasterizer's own grid, so equal keys mean equal pixels.
struct DevicePlace {
  double whole;  // the device pixel the picture's first column or row starts at
  double phase;  // [0, 1)
};

DevicePlace placeOf(double device) {
  double whole = std::floor(device);
  double phase = std::round((device - whole) * 256) / 256;
  if (phase >= 1) whole += 1, phase = 0;
  return {whole, phase};
}

}  // namespace

KeptCoverage& keptDrawings() {
  // One a drawing thread: Cairo's pixel images are not shared across threads.
  thread_local KeptCoverage pictures;
  return pictures;
}

void CairoCanvas::keptDrawing(const std::string& key, const Rect& bounds,
                              const std::function<void(Canvas&)>& drawing) {
  if (bounds.isEmpty()) return;
  if (const auto visible = visibleBounds(); visible && visible->intersection(bounds).isNull()) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // Only an upright, evenly scaled drawing is a picture moved by whole pixels.
  if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || m.xx <= 0) {
    drawing(*this);
    return;
  }
  const double scale = m.xx;
  double x = bounds.minX(), y = bounds.minY();
  cairo_user_to_device(cr_, &x, &y);
  const DevicePlace px = placeOf(x), py = placeOf(y);
  const int width = static_cast<int>(std::ceil(px.phase + bounds.width * scale));
  const int height = static_cast<int>(std::ceil(py.phase + bounds.height * scale));
  char place[160];
  std::snprintf(place, sizeof place, "|%.17g|%.17g|%.17g|%.4f|%.4f", bounds.width, bounds.height, scale, px.phase,
                py.phase);
  const std::string fullKey = key + place;

  KeptCoverage& kept = keptDrawings();
  cairo_surface_t* picture = kept.find(fullKey).surface;
  if (!picture) {
    CairoCanvas made(Size{width / scale, height / scale}, scale);
    made.concat(Affine::translation(px.phase / scale - bounds.minX(), py.phase / scale - bounds.minY()));
    drawing(made);
    picture = cairo_surface_reference(made.surface());
    kept.keep(fullKey, {picture, 0, 0});
  }
  groupDeferred();
  blank_ = false;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  touchUser({px.whole, py.whole, static_cast<double>(width), static_cast<double>(height)}, 0);
  cairo_set_source_surface(cr_, picture, px.whole, py.whole);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(picture);
}

}  // namespace tavilune::ui
