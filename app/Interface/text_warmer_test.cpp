#include "app/Interface/text_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "kit/Interface/pile_metrics.h"
#include "platform/sim/desktop.h"
#include "ui/testing/process_of_its_own.h"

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

// The warm-up is once a process: a process a case.
class TextWarmerLaunchTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

// A font's first load holds its thread for milliseconds: after the first
// text takes the font map over, every font is loaded by the warm-up's
// thread, none in a turn of the warmer's.
TEST_F(TextWarmerLaunchTest, AfterTheFirstTextTakesTheFontsOverNoTurnLoadsOne) {
  EXPECT_EXIT(
      {
        platform::sim::Desktop desktop;
        TextWarmer warmer({.executor = desktop.executor()});
        ui::TextWarmUp::takeOver();
        bool told = false;
        warmer.whenWarm([&] { told = true; });
        desktop.advance(std::chrono::milliseconds(100));
        // Virtual time outruns the thread: its part is waited for here.
        ui::TextWarmUp::waitForThread();
        const ui::TextWarmUp::Plan plan = TextWarmer::plan();
        const auto fontSteps = static_cast<int>(1 + plan.fonts.size() * (1 + plan.scales.size()));
        if (ui::TextWarmUp::stepsDone() != fontSteps)
          endWith("the thread did " + std::to_string(ui::TextWarmUp::stepsDone()) + " of " + std::to_string(fontSteps));
        desktop.advance(std::chrono::seconds(30));
        if (!ui::TextWarmUp::planDone()) endWith("the plan was left undone");
        endWith(told ? "" : "the warm-up's end was never told");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::app
