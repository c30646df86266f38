#include "app/Interface/text_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

// A size left out of the plan is loaded by the first frame that draws it,
// which then waits on the font map's matching.
TEST(TextWarmer, PlansEverySizeTheBarAndThePilesCardsDrawWith) {
  const ui::TextWarmUp::Plan plan = TextWarmer::plan();
  const kit::PileMetrics& metrics = kit::PileMetrics::standard();
  std::vector<double> drawn{metrics.type.value, metrics.type.reason, metrics.type.count, metrics.type.more};
  drawn.insert(drawn.end(), metrics.places.typeSizes.begin(), metrics.places.typeSizes.end());
  for (const double size : drawn) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(std::any_of(plan.fonts.begin(), plan.fonts.end(), [&](const ui::TextWarmUp::Font& f) {
      return f.size == size && f.weight == ui::FontWeight::Regular && !f.tabularDigits;
    }));
  }
}

}  // namespace
}  // namespace tavilune::app
