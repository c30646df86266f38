#include "ui/drawn_area.h"

#include <algorithm>
#include <cmath>

#include "ui/geometry.h"

namespace tavilune::ui {

void DrawnArea::add(double x0, double y0, double x1, double y1) {
  // A box that is not a number may be anywhere.
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) x0 = y0 = -kInfinity, x1 = y1 = kInfinity;
  const auto column = [this](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(width_))); };
  const auto row = [this](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(height_))); };
  const PixelBox b{column(std::floor(x0)), row(std::floor(y0)), column(std::ceil(x1)), row(std::ceil(y1))};
  if (b.x0 >= b.x1 || b.y0 >= b.y1) return;
  if (!box_) {
    box_ = b;
    return;
  }
  box_->x0 = std::min(box_->x0, b.x0);
  box_->y0 = std::min(box_->y0, b.y0);
  box_->x1 = std::max(box_->x1, b.x1);
  box_->y1 = std::max(box_->y1, b.y1);
}

}  // namespace tavilune::ui
