#include "kit/Interface/pile_scroll.h"

#include <algorithm>
#include <cmath>

namespace tavilune::kit {

PileScroll::PileScroll(const PileMetrics& metrics) : metrics_(metrics) {}

// A negative limit scrolls nowhere, as a limit of 0 does.
double PileScroll::top() const {
  return static_cast<double>(std::max<int64_t>(limit_, 0));
}

void PileScroll::setLimit(int64_t limit) {
  limit_ = limit;
  if (position_ > top()) position_ = top();
}

int64_t PileScroll::place() const {
  const double floored = std::floor(std::clamp(position_, 0.0, top()));
  // The top as a double may round above the largest integer.
  if (floored >= top()) return std::max<int64_t>(limit_, 0);
  return static_cast<int64_t>(floored);
}

double PileScroll::fraction() const {
  const double clamped = std::clamp(position_, 0.0, top());
  return clamped - std::floor(clamped);
}

double PileScroll::give() const {
  const double perPlace = metrics_.gesture.scrollPerPlace;
  const double most = metrics_.gesture.scrollGive;
  if (position_ < 0) return std::max(position_ * perPlace, -most);
  if (position_ > top()) return std::min((position_ - top()) * perPlace, most);
  return 0;
}

bool PileScroll::isAtRest() const {
  return position_ == std::round(position_) && give() == 0;
}

// A position that is not a finite number would reach `place` and `step` as
// an integer; metrics without a positive, finite length per place give no
// finite position either. Both leave the pile where it is.
bool PileScroll::canScroll() const {
  const double perPlace = metrics_.gesture.scrollPerPlace;
  const double most = metrics_.gesture.scrollGive;
  return std::isfinite(perPlace) && perPlace > 0 && std::isfinite(most) && most >= 0;
}

void PileScroll::moveTo(double position) {
  if (!canScroll() || !std::isfinite(position)) return;
  const double m = metrics_.gesture.scrollGive / metrics_.gesture.scrollPerPlace;
  position_ = std::clamp(position, -m, top() + m);
}

void PileScroll::scroll(double delta, NotifPlacement::Side side) {
  if (!canScroll() || !std::isfinite(delta)) return;
  const double towards = side == NotifPlacement::Side::up ? delta : -delta;
  moveTo(position_ + towards / metrics_.gesture.scrollPerPlace);
}

void PileScroll::drag(double from, double by) {
  if (!std::isfinite(from) || !std::isfinite(by)) return;
  moveTo(from + by);
}

void PileScroll::step(int64_t places) {
  position_ = std::clamp(std::round(position_) + static_cast<double>(places), 0.0, top());
}

void PileScroll::settle() {
  position_ = std::clamp(std::round(position_), 0.0, top());
}

}  // namespace tavilune::kit
