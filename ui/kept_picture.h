// A window's picture kept between frames and drawn again only where its
// drawing changed: each frame's drawing is recorded first and compared with
// the last one's, and the boxes that differ are cleared and drawn again,
// clipped to them. A new size or scale, or a picture still held by whoever
// asked for it before, is drawn whole.
#pragma once

#include <functional>
#include <memory>

#include "ui/cairo_canvas.h"
#include "ui/drawing_record.h"

namespace tavilune::ui {

class KeptPicture {
 public:
  using Drawing = std::function<void(Canvas&)>;
  explicit KeptPicture(std::shared_ptr<CanvasText> text) : text_(std::move(text)) {}

  // The picture of `drawing` at `size` points and `scale`. The drawing is
  // run twice (once to record it) and must draw the same both times.
  std::shared_ptr<const CairoCanvas> draw(Size size, double scale, const Drawing& drawing);

  // How many pixels the last picture drew again: all of them when it was
  // drawn whole.
  long long redrawnPixels() const { return redrawn_; }

 private:
  std::shared_ptr<CanvasText> text_;
  std::shared_ptr<CairoCanvas> canvas_;
  Size size_;
  double scale_ = 0;
  DrawingRecord last_;
  DrawingRecord spare_;  // the one before, whose memory the next record takes
  long long redrawn_ = 0;
};

}  // namespace tavilune::ui
