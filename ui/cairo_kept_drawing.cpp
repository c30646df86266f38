#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/check.h"
#include "ui/cairo_canvas.h"
#include "ui/kept_drawing.h"
#include "ui/kept_gradient.h"
#include "ui/picture_pool.h"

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

// The picture a `KeptInBands` is drawing a band at a time on this thread.
struct Banded {
  int rows = 0;  // the open scope's band; 0 with none open
  bool unfinished = false;
  // A band is being drawn: a kept drawing inside it is made whole.
  bool drawing = false;
  std::string key;
  cairo_surface_t* picture = nullptr;
  int nextRow = 0;
  // Every band lays its words out on one context, shaped once.
  std::shared_ptr<CanvasText> text;

  ~Banded() { letGo(); }
  void letGo() {
    if (picture) cairo_surface_destroy(picture);
    picture = nullptr;
    key.clear();
    nextRow = 0;
    text.reset();
  }
};

thread_local Banded banded;

void copyRows(cairo_surface_t* band, cairo_surface_t* picture, int firstRow) {
  cairo_surface_flush(band);
  cairo_surface_flush(picture);
  const unsigned char* from = cairo_image_surface_get_data(band);
  unsigned char* to = cairo_image_surface_get_data(picture);
  if (!from || !to) return;
  const int rows = std::min(cairo_image_surface_get_height(band), cairo_image_surface_get_height(picture) - firstRow);
  const auto bytes = static_cast<std::size_t>(
      4 * std::min(cairo_image_surface_get_width(band), cairo_image_surface_get_width(picture)));
  const int fromStride = cairo_image_surface_get_stride(band), toStride = cairo_image_surface_get_stride(picture);
  for (int row = 0; row < rows; ++row)
    std::memcpy(to + static_cast<std::ptrdiff_t>(firstRow + row) * toStride,
                from + static_cast<std::ptrdiff_t>(row) * fromStride, bytes);
  cairo_surface_mark_dirty(picture);
}

// The next band of the drawing under `key`, drawn into the picture held
// aside; the whole picture once its last band is in, else none.
cairo_surface_t* drawNextBand(const std::string& key, Size size, double scale, const Affine& place,
                              const std::function<void(Canvas&)>& drawing) {
  if (banded.key != key) {
    banded.letGo();
    banded.key = key;
    banded.picture = PicturePool::shared().surface(CAIRO_FORMAT_ARGB32, CairoCanvas::pixelsFor(size.width, scale),
                                                   CairoCanvas::pixelsFor(size.height, scale));
    banded.text = std::make_shared<CanvasText>();
  }
  {
    // A band's rows as the whole picture has them: its blurs and layers
    // reach past the band as they would.
    CairoCanvas band(size, scale, {banded.nextRow, banded.rows}, banded.text);
    band.concat(place);
    banded.drawing = true;
    drawing(band);
    banded.drawing = false;
    copyRows(band.surface(), banded.picture, banded.nextRow);
  }
  banded.nextRow += banded.rows;
  if (banded.nextRow < cairo_image_surface_get_height(banded.picture)) {
    banded.unfinished = true;
    return nullptr;
  }
  cairo_surface_t* whole = std::exchange(banded.picture, nullptr);
  banded.letGo();
  return whole;
}

}  // namespace

CairoCanvas::KeptInBands::KeptInBands(int rows) {
  TAVILUNE_CHECK(rows > 0 && banded.rows == 0);
  banded.rows = rows;
  banded.unfinished = false;
}

CairoCanvas::KeptInBands::~KeptInBands() { banded.rows = 0; }

bool CairoCanvas::KeptInBands::leftUnfinished() const { return banded.unfinished; }

void CairoCanvas::KeptInBands::letGoOfUnfinished() { banded.letGo(); }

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
  // Only an upright, evenly scaled drawing is a picture moved by whole
  // pixels; one drawn without its words is not the drawing.
  if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || m.xx <= 0 || drawsNoText()) {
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
    const Size size{width / scale, height / scale};
    const Affine place = Affine::translation(px.phase / scale - bounds.minX(), py.phase / scale - bounds.minY());
    const KeptGradient::FilledOnce keptWhole;
    if (banded.rows > 0 && !banded.drawing) {
      picture = drawNextBand(fullKey, size, scale, place, drawing);
      if (!picture) return;
    } else {
      CairoCanvas made(size, scale);
      made.concat(place);
      drawing(made);
      picture = cairo_surface_reference(made.surface());
    }
    kept.keep(fullKey, {picture, 0, 0});
  }
  groupDeferred();
  blank_ = false;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, picture, px.whole, py.whole);
  const bool near = std::abs(px.whole) <= kMostCopyOffset && std::abs(py.whole) <= kMostCopyOffset;
  if (!near || !paintAsCopy(picture, {static_cast<int>(px.whole), static_cast<int>(py.whole), width, height})) {
    touchUser({px.whole, py.whole, static_cast<double>(width), static_cast<double>(height)}, 0);
    cairo_paint(cr_);
  }
  cairo_restore(cr_);
  cairo_surface_destroy(picture);
}

bool CairoCanvas::paintAsCopy(cairo_surface_t* picture, const cairo_rectangle_int_t& at) {
  if (cairo_get_target(cr_) != surface_ || cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER) return false;
  // Where the clips let it through, as whole device pixels (the matrix is
  // the device's): a clip of any other shape takes the ordinary way.
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr_);
  bool boxes = clips->status == CAIRO_STATUS_SUCCESS;
  cairo_region_t* through = cairo_region_create();
  for (int i = 0; boxes && i < clips->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clips->rectangles[i];
    boxes = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
            r.height == std::floor(r.height) && std::abs(r.x) <= kMostCopyOffset && std::abs(r.y) <= kMostCopyOffset;
    const cairo_rectangle_int_t box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                    static_cast<int>(r.height)};
    if (boxes) cairo_region_union_rectangle(through, &box);
  }
  cairo_rectangle_list_destroy(clips);
  if (!boxes) {
    cairo_region_destroy(through);
    return false;
  }
  const cairo_rectangle_int_t canvasBox{0, 0, pixelWidth(), pixelHeight()};
  cairo_region_intersect_rectangle(through, &at);
  cairo_region_intersect_rectangle(through, &canvasBox);
  // Where nothing was drawn this frame the picture is transparent or holds
  // what the last frame left, to be cleared: painted over transparent
  // pixels, a picture is its own copy.
  cairo_region_t* over = cairo_region_copy(through);
  cairo_region_intersect(over, drawn_.drawn());
  cairo_region_t* copied = cairo_region_copy(through);
  cairo_region_subtract(copied, over);
  const auto paintIn = [this](const cairo_region_t* region, cairo_operator_t op) {
    if (cairo_region_is_empty(region)) return;
    cairo_save(cr_);
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(region, i, &r);
      cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr_);
    cairo_set_operator(cr_, op);
    cairo_paint(cr_);
    cairo_restore(cr_);
  };
  // A picture copied whole where it was copied whole last frame, with
  // nothing drawn there since, is there already.
  const bool whole = cairo_region_contains_rectangle(copied, &at) == CAIRO_REGION_OVERLAP_IN;
  if (!(whole && drawn_.holds(picture, at))) {
    cairo_rectangle_int_t reached;
    cairo_region_get_extents(through, &reached);
    fresh_.ready({reached.x, reached.y, reached.x + reached.width, reached.y + reached.height});
    paintIn(copied, CAIRO_OPERATOR_SOURCE);
    paintIn(over, CAIRO_OPERATOR_OVER);
  }
  drawn_.replace(through);
  if (whole) drawn_.copied(picture, at);
  cairo_region_destroy(copied);
  cairo_region_destroy(over);
  cairo_region_destroy(through);
  return true;
}

}  // namespace tavilune::ui
