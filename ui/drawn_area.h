// The part of a picture drawn into since it was last made transparent, in
// whole device pixels: clearing a large window for the next frame then costs
// what the last frame covered, not the window's size.
#pragma once

#include <optional>

namespace tavilune::ui {

// A box of device pixels, max edges exclusive.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class DrawnArea {
 public:
  // Within a picture of `width` × `height` pixels.
  DrawnArea(int width, int height) : width_(width), height_(height) {}

  // A box drawing may have touched, its edges unrounded: every pixel it
  // meets counts, so a box that is too wide costs time, never pixels.
  void add(double x0, double y0, double x1, double y1);
  // What has been added since the last reset; none when nothing was.
  std::optional<PixelBox> box() const { return box_; }
  void reset() { box_.reset(); }

 private:
  int width_, height_;
  std::optional<PixelBox> box_;
};

}  // namespace tavilune::ui
