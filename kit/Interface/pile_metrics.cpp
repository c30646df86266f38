/*
 * Works out the few sizes that depend on an input, such as the bar's rounded width, and hands out
 * the one shared default record.
 */
#include "kit/Interface/pile_metrics.h"

#include <algorithm>
#include <cmath>

namespace tavilune::kit {

PileMetrics::ByPlace::ByPlace(std::initializer_list<double> values)
    : count_(std::min(values.size(), kMost)) {
  // Copies count_ values, not values.size(), because a longer list would overrun the array.
  std::copy_n(values.begin(), count_, values_.begin());
}

bool operator==(const PileMetrics::ByPlace& a, const PileMetrics::ByPlace& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

const PileMetrics& PileMetrics::standard() {
  static const PileMetrics instance{};
  return instance;
}

double PileMetrics::Notif::width(double natural) const {
  // With the standard step of 20, a natural width of 421 becomes 440, while 465 becomes 480 and is
  // then cut to 460.
  const double rounded = std::ceil(natural / widthStep) * widthStep;
  // Written so that a width that is not a number takes the narrowest.
  const double held = widthMin <= rounded ? rounded : widthMin;
  return std::min(held, widthMax);
}

double PileMetrics::Cap::sign(double side) {
  if (side < 21) return 12;
  if (side < 25) return 13;
  return 17;
}

double PileMetrics::Cap::stroke(double side) {
  if (side < 21) return 1.4;
  if (side < 25) return 1.45;
  return 1.65;
}

PileMetrics::Key PileMetrics::Key::pressed() const {
  Key k = *this;
  k.height = height - lip;
  k.lip = 0;
  return k;
}

}  // namespace tavilune::kit
