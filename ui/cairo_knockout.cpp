// The Cairo canvas's knockouts: the whole pixels an opaque erase to come
// clears, left out of the blurred coverages painted before it.
#include <algorithm>
#include <cmath>

#include "ui/cairo_canvas.h"
#include "ui/device_rectangle.h"
#include "ui/whole_pixels_inside.h"

namespace tavilune::ui {

// Intersects the surface with the clips from clipBase_ up. One clip that deviceRectangle has no
// answer for, or an intersection without a whole pixel, gives nullopt, which beginKnockout takes
// as nothing to leave out.
std::optional<PixelBox> CairoCanvas::wholeClipPixels() const {
  PixelBox out{0, 0, pixelWidth(), pixelHeight()};
  for (std::size_t i = clipBase_; i < clips_.size(); ++i) {
    const auto r = deviceRectangle(clips_[i].path, clips_[i].matrix);
    if (!r) return std::nullopt;
    // Low edges round up and high ones down, so a pixel a clip cuts in part stays out: a clip from
    // 2.3 to 7.8 gives 3 to 7, pixels 3 through 6.
    out.x0 = std::max(out.x0, static_cast<int>(std::ceil(r->minX())));
    out.y0 = std::max(out.y0, static_cast<int>(std::ceil(r->minY())));
    out.x1 = std::min(out.x1, static_cast<int>(std::floor(r->maxX())));
    out.y1 = std::min(out.y1, static_cast<int>(std::floor(r->maxY())));
  }
  if (out.x1 <= out.x0 || out.y1 <= out.y0) return std::nullopt;
  return out;
}

void CairoCanvas::beginKnockout(const std::vector<Path>& holes) {
  Knockout knockout{{}, layers_.size(), shadows_.size()};
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // An erase cuts a pixel whole only where the clips let it through whole.
  const auto open = inShrunkLayer() ? std::nullopt : wholeClipPixels();
  if (open) {
    const Affine toDevice{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    for (const Path& hole : holes)
      for (const PixelBox& b : wholePixelsInside(hole.transformed(toDevice))) {
        const PixelBox in{std::max(b.x0, open->x0), std::max(b.y0, open->y0), std::min(b.x1, open->x1),
                          std::min(b.y1, open->y1)};
        if (in.x1 > in.x0 && in.y1 > in.y0) knockout.boxes.push_back(in);
      }
  }
  // Pushed even without boxes, so that endKnockout pops the entry of its own begin.
  knockouts_.push_back(std::move(knockout));
}

void CairoCanvas::endKnockout() {
  if (!knockouts_.empty()) knockouts_.pop_back();
}

std::vector<PixelBox> CairoCanvas::knockedOut() const {
  std::vector<PixelBox> out;
  for (const Knockout& k : knockouts_) {
    // With fewer layers than at the begin, the iterator below would start past the end.
    if (k.boxes.empty() || shadows_.size() != k.shadows || k.layers > layers_.size()) continue;
    // A blur spreads paint to neighbours the hole doesn't clear, so one blurred or shrunk layer
    // opened since the begin turns these boxes off.
    const bool pixelwise = std::all_of(layers_.begin() + static_cast<std::ptrdiff_t>(k.layers), layers_.end(),
                                       [](const Layer& l) { return l.shrunk == nullptr && !(l.style.blurRadius > 0); });
    if (pixelwise) out.insert(out.end(), k.boxes.begin(), k.boxes.end());
  }
  return out;
}

}  // namespace tavilune::ui
