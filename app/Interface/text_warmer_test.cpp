#include "app/Interface/text_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "kit/Interface/pile_metrics.h"
#include "platform/sim/desktop.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::app {
namespace {

// A size left out of the plan is loaded by the first frame that draws it,
// which then waits on the font map's matching.
TEST(TextWarmer, PlansEverySizeTheBarAndThePilesCardsDrawWith) {
  const ui::TextWarmUp::Plan plan = TextWarmer::plan({2});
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

// Glyphs drawn ahead stay in a cache per scale for the process's life: a
// scale no display shows is memory held for nothing.
TEST(TextWarmer, DrawsGlyphsAtTheScalesOfTheDisplaysConnected) {
  const platform::Display wide{.id = 1, .frame = {0, 0, 1440, 900}, .isMain = true, .backingScale = 2};
  const platform::Display plain{.id = 2, .frame = {1440, 0, 1920, 1080}, .backingScale = 1};
  const platform::Display alsoWide{.id = 3, .frame = {-1440, 0, 1440, 900}, .backingScale = 2};
  const struct {
    std::vector<platform::Display> displays;
    std::vector<double> scales;
  } cases[] = {
      {{wide}, {2}},
      {{plain}, {1}},
      {{wide, plain, alsoWide}, {1, 2}},
      // Before the system tells any, both a person may see.
      {{}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.displays.size());
    platform::sim::Desktop desktop;
    desktop.screens().setDisplays(c.displays);
    EXPECT_EQ(TextWarmer::scalesIn(desktop.screens()), c.scales);
  }
}

// The warm-up is once a process: a process a case.
class TextWarmerLaunchTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

// A font's first load holds its thread for milliseconds: after the first
// text takes the font map over, every font is loaded by the warm-up's
// thread, none in a turn of the warmer's; its glyphs are drawn at the
// scale of the one display only.
TEST_F(TextWarmerLaunchTest, AfterTheFirstTextTakesTheFontsOverNoTurnLoadsOne) {
  EXPECT_EXIT(
      {
        platform::sim::Desktop desktop;
        desktop.screens().setDisplays({{.id = 1, .frame = {0, 0, 1440, 900}, .isMain = true, .backingScale = 2}});
        TextWarmer warmer({.executor = desktop.executor(), .screens = desktop.screens()});
        ui::TextWarmUp::takeOver();
        bool told = false;
        warmer.whenWarm([&] { told = true; });
        desktop.advance(std::chrono::milliseconds(100));
        // Virtual time outruns the thread: its part is waited for here.
        ui::TextWarmUp::waitForThread();
        // Each font measured, then drawn at the one display's scale.
        const auto fontSteps = static_cast<int>(1 + TextWarmer::plan({2}).fonts.size() * 2);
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
