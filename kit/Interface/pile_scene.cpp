/*
 * Picks the rows in view as a span into the scene's own list, valid while that list is unchanged.
 */
#include "kit/Interface/pile_scene.h"

#include <algorithm>

#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit {

std::span<const PileRow> PileScene::visible() const {
  const auto count = static_cast<int64_t>(rows.size());
  // A scroll past the end yields an empty span, a negative one the first rows.
  const int64_t lower = std::clamp<int64_t>(scroll, 0, count);
  const int64_t upper =
      std::min<int64_t>(lower + std::max(PileMetrics::standard().places.count, 0), count);
  return std::span<const PileRow>(rows).subspan(static_cast<std::size_t>(lower),
                                                static_cast<std::size_t>(upper - lower));
}

}  // namespace tavilune::kit
