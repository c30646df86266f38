#include "app/Paper/settings_screen_ahead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/Paper/testing/settings_windows.h"
#include "ui/drawing_warm_up.h"
#include "ui/kept_coverage.h"
#include "ui/kept_drawing.h"
#include "ui/pango_text_measurer.h"
#include "ui/picture_warm_up.h"
#include "ui/stretched_coverage.h"

namespace tavilune::app {
namespace settings_screen_ahead_test {
namespace {

// Settings windows opened on General, each kept.
struct Fixture : testing::SettingsWindows {
  std::vector<std::unique_ptr<SettingsWindowController>> windows;

  Fixture() { world.desktop.runUntilIdle(); }
  SettingsWindowController& open(std::shared_ptr<ui::CanvasText> text = nullptr) {
    windows.push_back(makeController(std::move(text)));
    windows.back()->show(paper::SettingsPane::general);
    world.desktop.runUntilIdle();
    return *windows.back();
  }
};

// Each step is a turn of its own, the first too, apart from the turn that
// starts it: the words, the measuring, the layout, then a band of the screen
// at a time, none of whose pictures is large enough to come from the memory
// prepared for the windows' own.
TEST(SettingsScreenAhead, TakesAStepATurn) {
  Fixture f;
  const double scale = 2;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = scale}, f.makeController());
  ahead.start();
  EXPECT_EQ(ahead.measured(), nullptr);
  const std::size_t turns = f.world.desktop.runUntilIdle();
  ASSERT_TRUE(ahead.done());
  const double band = SettingsScreenAhead::bandHeight(paper::SettingsWindowView::width, scale);
  const double height = f.open().window()->style().contentForFrame(f.windows.back()->window()->frame()).height;
  // The clock stands still, so each slice takes all: a few pieces laid out
  // alone, before the screen's first layout; the runs gathered and measured; the wraps gathered, measured and gathered again to find none
  // new, which measures the size; the same for the layout's wraps; the layout.
  // Each pass over the whole screen takes a turn to resolve it, one to
  // measure it and, for a layout, one to place it.
  const std::size_t measuringPasses = 3, layoutPasses = 3, slices = 3;
  EXPECT_EQ(turns, 1 + 2 * measuringPasses + 3 * layoutPasses + slices +
                       static_cast<std::size_t>(std::ceil(height / band)));
  EXPECT_LT(band * scale * paper::SettingsWindowView::width * scale * 4, 256 * 1024);
  EXPECT_FALSE(ahead.step());
}

// A window drawn with the store filled ahead draws what a window with its
// own draws, and shapes no word the screen made ahead had not shaped.
TEST(SettingsScreenAhead, TheWindowsFirstPictureFindsItsWordsShaped) {
  Fixture f;
  const double scale = 2;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = scale}, f.makeController());
  ahead.start();
  f.world.desktop.runUntilIdle();
  ASSERT_TRUE(ahead.done());
  const std::size_t shaped = ahead.text()->layouts().size();
  EXPECT_GT(shaped, 10u);
  SettingsWindowController& warmed = f.open(ahead.text());
  const auto picture = warmed.host()->picture(scale)->pngBytes();
  EXPECT_EQ(ahead.text()->layouts().size(), shaped);
  EXPECT_EQ(f.open().host()->picture(scale)->pngBytes(), picture);
}

// What draws no words (the stage's backdrop, the glass's shadows, the keys'
// skirts) is drawn on the picture warm-up's thread once the screen is laid
// out: the bands the main thread draws then blur and draw none of them.
TEST(SettingsScreenAhead, DrawsTheWordlessPiecesOnTheWarmUpsThread) {
  Fixture f;
  ui::DrawingWarmUp::letGo();
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = 2}, f.makeController());
  while (!ahead.measured()) ASSERT_TRUE(ahead.step());
  ui::PictureWarmUp::waitForThread();
  // The kept drawings, and the blurs' coverages and stretched ends.
  const std::vector<ui::KeptCoverage*> stores{&ui::keptDrawings(), &ui::KeptCoverage::shared(),
                                              &ui::StretchedCoverage::keptEnds()};
  auto misses = [&] {
    std::vector<std::int64_t> out;
    for (const ui::KeptCoverage* store : stores) out.push_back(store->misses());
    return out;
  };
  const std::int64_t drawingsFound = ui::keptDrawings().hits();
  const std::vector<std::int64_t> before = misses();
  while (ahead.step()) {
  }
  EXPECT_GE(ui::keptDrawings().hits(), drawingsFound + 3);
  EXPECT_EQ(misses(), before);
}

// A controller over `measurer` instead of the fixture's stand-in.
std::unique_ptr<SettingsWindowController> measuringWith(Fixture& f, const ui::TextMeasurer& measurer) {
  SettingsWindowController::Needs n = f.needs();
  const SheetWindowServices& s = n.services;
  return std::make_unique<SettingsWindowController>(
      SettingsWindowController::Needs{
          .services = {s.windows, s.application, s.workspace, s.appearance, s.executor, s.clock, measurer,
                       s.viewFactory, s.unseenWindowsLevel},
          .screens = n.screens,
          .journal = n.journal,
          .ask = n.ask},
      f.world.adapter(), SettingsWindowController::Head::toolbar);
}

// The words measured ahead, in turns of their own, are what the screen's
// measuring and the layout at the size found ask: each finds every run and
// every wrap kept, and the size is what a measurer of its own measures.
TEST(SettingsScreenAhead, TheMeasuringFindsItsWordsKept) {
  Fixture f;
  ui::PangoTextMeasurer measurer;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = 1}, measuringWith(f, measurer));
  while (!ahead.wordsMeasured()) ASSERT_TRUE(ahead.step());
  const std::size_t advances = measurer.advancesKept();
  const std::size_t wraps = measurer.wrapsKept();
  EXPECT_GT(advances, 20u);
  (void)measuringWith(f, measurer)->measureAhead();
  EXPECT_EQ(measurer.advancesKept(), advances);
  EXPECT_EQ(measurer.wrapsKept(), wraps);
  while (!ahead.measured()) ASSERT_TRUE(ahead.step());  // the layout
  EXPECT_EQ(measurer.advancesKept(), advances);
  EXPECT_EQ(measurer.wrapsKept(), wraps);

  ui::PangoTextMeasurer own;
  EXPECT_EQ(measuringWith(f, measurer)->measureAhead(), measuringWith(f, own)->measureAhead());
}

// A window over the measurer filled ahead draws what a window over a
// measurer of its own draws.
TEST(SettingsScreenAhead, WordsMeasuredAheadChangeNothingDrawn) {
  Fixture f;
  const double scale = 2;
  ui::PangoTextMeasurer measurer;
  SettingsScreenAhead ahead({.executor = f.world.desktop.executor(), .scale = scale}, measuringWith(f, measurer));
  ahead.start();
  f.world.desktop.runUntilIdle();
  ASSERT_TRUE(ahead.done());
  ui::PangoTextMeasurer own;
  auto opened = [&](const ui::TextMeasurer& m) {
    f.windows.push_back(measuringWith(f, m));
    f.windows.back()->show(paper::SettingsPane::general);
    f.world.desktop.runUntilIdle();
    return f.windows.back()->host()->picture(scale)->pngBytes();
  };
  EXPECT_EQ(opened(measurer), opened(own));
  f.windows.clear();  // before the measurers they use
}

}  // namespace
}  // namespace settings_screen_ahead_test
}  // namespace tavilune::app
