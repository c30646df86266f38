#include "app/Interface/picture_warmer.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/testing/sample_pile.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/kept_coverage.h"
#include "ui/layout.h"
#include "ui/render.h"

namespace tavilune::app {
namespace {

TEST(PictureWarmer, PreparesThePilesTwoWindowsAndTheSettingsWindowAtTheDisplaysScale) {
  struct Case {
    std::string name;
    platform::Display display;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"a laptop's display at 2×", {.visible = {0, 0, 1440, 875}, .backingScale = 2},
       (2 * 2880 * 1750 + 1240 * 1750) * 4},
      {"a display at 1×", {.visible = {0, 0, 1920, 1055}, .backingScale = 1}, (2 * 1920 * 1055 + 620 * 1055) * 4},
      {"narrower than the settings window", {.visible = {0, 0, 400, 300}, .backingScale = 1},
       (2 * 400 * 300 + 400 * 300) * 4},
      {"a wall of pixels is held to the bound", {.visible = {0, 0, 6016, 3384}, .backingScale = 2},
       PictureWarmer::kMostBytes},
      {"a display with no visible frame", {.visible = {0, 0, 0, 0}, .backingScale = 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureWarmer::bytesFor(c.display), c.bytes);
  }
}

// The warm drawings stand elsewhere in a window of another size than the
// open pile's: its first frame still blurs none of the shadows.
TEST(PictureWarmer, AfterItsDrawingsTheOpenPilesShadowsAreAllKept) {
  for (const ui::ColorScheme scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    SCOPED_TRACE(scheme == ui::ColorScheme::Dark ? "dark" : "light");
    ui::KeptCoverage& kept = ui::KeptCoverage::shared();
    kept.clear();
    for (const auto& drawing : PictureWarmer::drawings({2})) drawing();
    ASSERT_GT(kept.keptBytes(), 0u);
    const kit::PileMetrics& metrics = kit::PileMetrics::standard();
    const ui::FakeTextMeasurer measurer;
    const kit::PileLayout open = kit::PileLayout::make(kit::testing::pileOfCopies(500), metrics, {measurer});
    const ui::Rect bounds = open.bounds().unionWith(open.capsule.frame);
    const ui::Point origin{137 - bounds.minX(), 111 - bounds.minY()};
    const ui::Size size{bounds.width + 300, bounds.height + 250};
    ui::Environment env;
    env.colorScheme = scheme;
    ui::CairoCanvas canvas(size, 2);
    const auto misses = kept.misses();
    ui::draw(ui::layout(ui::view(kit::PileShadows{open, origin, false, metrics}), env, size, measurer), canvas);
    EXPECT_EQ(kept.misses(), misses);
  }
}

}  // namespace
}  // namespace tavilune::app
