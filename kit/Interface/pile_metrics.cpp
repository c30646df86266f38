#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit {

const PileMetrics& PileMetrics::spec() {
  static const PileMetrics instance{};
  return instance;
}

PileMetrics::Key PileMetrics::Key::pressed() const {
  Key k = *this;
  k.height = height - lip;
  k.lip = 0;
  return k;
}

}  // namespace tavilune::kit
