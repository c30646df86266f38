#include "app/Interface/text_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "app/Interface/testing/panels_world.h"
#include "app/Interface/testing/pile_side_world.h"
#include "app/Scenario/tavilune_application.h"
#include "app/testing/test_application.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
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

using Drawn = std::set<std::pair<double, ui::FontWeight>>;

void noteFonts(const ui::RecordingCanvas& canvas, Drawn& into) {
  for (const auto& text : canvas.entries(ui::RecordingCanvas::Op::Text))
    for (const ui::TextRun& run : text.attributed.runs) into.insert({run.size, run.weight});
}

// The fonts the first frames a person meets draw: the bar with copies
// waiting, more than the pile has places, the pile opened over it, and the
// settings window's first pane.
Drawn fontsOfTheFirstFrames() {
  Drawn drawn;
  testing::PanelsWorld pile;
  std::vector<std::string> copies;
  for (int n = 1; n <= 8; ++n) copies.push_back("Copy " + std::to_string(n));
  pile.waitingTexts(copies);
  pile.after(1);
  const auto drawWindows = [&] {
    for (const platform::Panel* window : {&pile.panels->shadow(), &pile.panels->panel()}) {
      ui::RecordingCanvas canvas;
      pile.panels->drawing(*window)(canvas, {window->frame().width, window->frame().height});
      noteFonts(canvas, drawn);
    }
  };
  drawWindows();
  pile.openByClick();
  drawWindows();
  testing::TestApplication settings;
  settings.oneScreen();
  auto app = settings.launch();
  app->startServices();
  app->paper().start();
  app->paper().openSettings(paper::SettingsPane::general);
  settings.desktop.runUntilIdle();
  ui::RecordingCanvas canvas;
  ui::draw(app->paper().settingsWindow()->host()->host().target(), canvas);
  noteFonts(canvas, drawn);
  return drawn;
}

// Each font drawn ahead keeps its glyphs at each scale for the process's
// life; one the first frames leave out is loaded and shaped only, and its
// few glyphs drawn when a frame first shows them.
TEST(TextWarmer, DrawsAheadTheGlyphsOfTheFontsTheFirstFramesDraw) {
  Drawn ahead;
  for (const ui::TextWarmUp::Font& font : TextWarmer::plan({2}).fonts)
    if (font.drawn) ahead.insert({font.size, font.weight});
  EXPECT_EQ(ahead, fontsOfTheFirstFrames());
}

// Measures as the fake measurer does, noting each font it was asked of.
class NotingMeasurer final : public ui::TextMeasurer {
 public:
  double advance(const ui::TextRun& run) const override {
    note(run.size, run.weight);
    return fake_.advance(run);
  }
  ui::LineMetrics lineMetrics(double size, ui::FontWeight weight) const override {
    note(size, weight);
    return fake_.lineMetrics(size, weight);
  }
  ui::WrappedText wrap(const ui::AttributedText& text, double width, std::optional<int> lineLimit) const override {
    for (const ui::TextRun& run : text.runs) note(run.size, run.weight);
    return fake_.wrap(text, width, lineLimit);
  }
  mutable Drawn measured;

 private:
  void note(double size, ui::FontWeight weight) const { measured.insert({size, weight}); }
  ui::FakeTextMeasurer fake_;
};

// The launch makes its models once the plan's leading fonts are loaded: a
// font the bar measures first that they leave out is loaded cold in the
// launch's turn.
TEST(TextWarmer, LeadsWithTheFontsTheBarsFirstLayoutsMeasure) {
  NotingMeasurer measurer;
  {
    testing::PileSideWorld bar(std::nullopt, &measurer);
    bar.waitingTexts({});
    bar.waitingTexts({"Copy 1"});
  }
  ASSERT_FALSE(measurer.measured.empty());
  const ui::TextWarmUp::Plan plan = TextWarmer::plan({2});
  ASSERT_LE(plan.leadingFonts, plan.fonts.size());
  Drawn leading;
  for (std::size_t i = 0; i < plan.leadingFonts; ++i) leading.insert({plan.fonts[i].size, plan.fonts[i].weight});
  for (const auto& [size, weight] : measurer.measured) {
    SCOPED_TRACE(::testing::Message() << size << " " << static_cast<int>(weight));
    EXPECT_TRUE(leading.count({size, weight}));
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
        // Each font measured; those drawn ahead, at the one display's scale.
        const auto fonts = TextWarmer::plan({2}).fonts;
        const auto fontSteps = static_cast<int>(
            1 + fonts.size() + std::count_if(fonts.begin(), fonts.end(), [](const auto& f) { return f.drawn; }));
        if (ui::TextWarmUp::stepsDone() != fontSteps)
          endWith("the thread did " + std::to_string(ui::TextWarmUp::stepsDone()) + " of " + std::to_string(fontSteps));
        desktop.advance(std::chrono::seconds(30));
        if (!ui::TextWarmUp::planDone()) endWith("the plan was left undone");
        endWith(told ? "" : "the warm-up's end was never told");
      },
      ::testing::ExitedWithCode(0), "");
}

// The launch's first text, the bar's as its models are made, finds the
// bar's fonts loaded by the warm-up's thread, unless the warm-up was held up
// past the launch's cap: the main thread does not load them cold.
TEST_F(TextWarmerLaunchTest, TheLaunchsFirstTextFindsTheBarsFontsLoaded) {
  EXPECT_EXIT(
      {
        using platform::sim::Desktop;
        Desktop desktop(Desktop::Mode::Live);
        scenario::grantPermissions(desktop);
        std::ostringstream errors;
        const auto start = std::chrono::steady_clock::now();
        bool leadLoaded = false;
        bool pastTheCap = false;
        {
          scenario::TaviluneApplication application(desktop, errors);
          application.start();
          // Between two turns: the first that made the models ends as it made them.
          desktop.run([&] { return application.flow().has_value(); });
          leadLoaded = ui::TextWarmUp::leadLoaded();
          pastTheCap = std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(250);
          application.quit();
          desktop.run([&] { return desktop.application().exitStatus().has_value(); });
        }
        endWith(leadLoaded || pastTheCap ? "" : "the bar's fonts were not loaded when the models were made");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavilune::app
