/*
 * Hands out one shared, unchanging set of sizes and derives the writing size and inset from a
 * field's height.
 */
#include "kit/Destination/form_metrics.h"

#include <algorithm>
#include <cmath>

namespace tavilune::kit {

const FormMetrics& FormMetrics::spec() {
  static const FormMetrics metrics;
  return metrics;
}

double FormMetrics::writingSize(double forHeight) const {
  if (forHeight < writingSmallUnder) return writingSmall;
  // Height 32 gives 13 + 4 * 0.25 = 14. From 21 to 28 the sum is at most 13, so the lower bound
  // holds it there.
  const double grown = writing + (forHeight - writingFrom) * writingGrowth;
  return std::min(std::max(grown, writing), writingMax);
}

double FormMetrics::inset(double forHeight) const {
  return std::min(std::max(std::round(forHeight * insetRatio), insetMin), insetMax);
}

}  // namespace tavilune::kit
