#include "app/Interface/picture_warmer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/notif_panel_controller.h"
#include "kit/Interface/card_view.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/pile_view.h"
#include "kit/Interface/testing/sample_pile.h"
#include "platform/sim/desktop.h"
#include "platform/sim/screens.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/kept_coverage.h"
#include "ui/kept_gradient.h"
#include "ui/kept_layers.h"
#include "ui/layout.h"
#include "ui/outline_coverage.h"
#include "ui/picture_pool.h"
#include "ui/picture_warm_up.h"
#include "ui/render.h"
#include "ui/stretched_coverage.h"
#include "ui/testing/process_of_its_own.h"

namespace tavilune::app {
namespace {

TEST(PictureWarmer, DrawsAtTheScaleOfTheDisplayTheBarStandsOn) {
  struct Case {
    std::string name;
    std::vector<platform::Display> displays;
    double scale;
  };
  const Case cases[] = {
      {"the main display at 2×", {{.id = 1, .isMain = true, .backingScale = 2}}, 2},
      {"the main one of two, at 1×",
       {{.id = 1, .isMain = false, .backingScale = 2}, {.id = 2, .isMain = true, .backingScale = 1}},
       1},
      {"no main display: the first", {{.id = 1, .backingScale = 1}, {.id = 2, .backingScale = 2}}, 1},
      {"no display known", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::sim::Screens screens;
    screens.setDisplays(c.displays);
    EXPECT_EQ(PictureWarmer::scaleOf(screens), c.scale);
  }
}

// The warm-up's thread and the pool are the process's: a process a case.
class PictureWarmerFlowTest : public ui::testing::ProcessOfItsOwnTest {};
using ui::testing::endWith;

// The stores blurred shadows are painted from: whole coverages, and the
// ends of those with level sides.
const std::vector<ui::KeptCoverage*>& shadowStores() {
  static const std::vector<ui::KeptCoverage*> stores{&ui::KeptCoverage::shared(), &ui::StretchedCoverage::keptEnds()};
  return stores;
}
std::int64_t shadowMisses() {
  std::int64_t n = 0;
  for (const ui::KeptCoverage* store : shadowStores()) n += store->misses();
  return n;
}
std::size_t shadowBytes() {
  std::size_t n = 0;
  for (const ui::KeptCoverage* store : shadowStores()) n += store->keptBytes();
  return n;
}

// Whether the open pile's shadows, drawn on the frames' thread at 2×, find
// every blur kept.
bool shadowsAllKept() {
  const kit::PileMetrics& metrics = kit::PileMetrics::standard();
  const ui::FakeTextMeasurer measurer;
  const kit::PileLayout open = kit::PileLayout::make(kit::testing::pileOfCopies(500), metrics, {measurer});
  const ui::Rect bounds = open.bounds().unionWith(open.capsule.frame);
  const ui::Point origin{metrics.notif.shadowReach - bounds.minX(), metrics.notif.shadowReach - bounds.minY()};
  const ui::Size size{bounds.width + 2 * metrics.notif.shadowReach, bounds.height + 2 * metrics.notif.shadowReach};
  ui::CairoCanvas canvas(size, 2);
  const auto misses = shadowMisses();
  ui::draw(ui::layout(ui::view(kit::PileShadows{open, origin, false, metrics}), {}, size, measurer), canvas);
  return shadowMisses() == misses;
}

TEST_F(PictureWarmerFlowTest, TheFlowComingOnReadiesThePileAndItsEndGivesTheMemoryBack) {
  EXPECT_EXIT(
      {
        platform::sim::Desktop desktop;
        platform::Published<bool> flowOn{false};
        const PictureWarmer warmer({.executor = desktop.executor(),
                                    .screens = desktop.screens(),
                                    .flowIsOn = flowOn.stream(),
                                    .piecesEnvironment = [] { return ui::Environment{}; }});
        desktop.runUntilIdle();
        ui::PictureWarmUp::waitForThread();
        if (shadowBytes() != 0) endWith("drawn before the Flow came on");
        flowOn.set(true);
        desktop.runUntilIdle();
        ui::PictureWarmUp::waitForThread();
        // The main thread's next short turn takes what the thread drew.
        desktop.advance(std::chrono::milliseconds(100));
        if (ui::OutlineCoverage::kept().keptBytes() == 0) endWith("the pieces' cut-outs were not handed over");
        if (!shadowsAllKept()) endWith("the first frame blurred a shadow again");
        flowOn.set(false);
        desktop.runUntilIdle();
        ui::PictureWarmUp::waitForThread();
        if (shadowBytes() != 0 || ui::OutlineCoverage::kept().keptBytes() != 0)
          endWith("what was drawn ahead is still kept");
        endWith(ui::PicturePool::shared().keptBytes() == 0 ? "" : "the Flow's pictures are still held");
      },
      ::testing::ExitedWithCode(0), "");
}

// The warm drawings stand elsewhere in a window of another size than the
// open pile's: its first frame still blurs none of the shadows, in the
// appearance they were drawn in; the other appearance's, which would be
// held all Flow for a switch that may not come, are not drawn.
TEST(PictureWarmer, AfterItsDrawingsTheOpenPilesShadowsAreAllKept) {
  const auto missesDrawingShadows = [](ui::ColorScheme scheme) {
    const kit::PileMetrics& metrics = kit::PileMetrics::standard();
    const ui::FakeTextMeasurer measurer;
    const kit::PileLayout open = kit::PileLayout::make(kit::testing::pileOfCopies(500), metrics, {measurer});
    const ui::Rect bounds = open.bounds().unionWith(open.capsule.frame);
    const ui::Point origin{137 - bounds.minX(), 111 - bounds.minY()};
    const ui::Size size{bounds.width + 300, bounds.height + 250};
    ui::Environment env;
    env.colorScheme = scheme;
    ui::CairoCanvas canvas(size, 2);
    const auto misses = shadowMisses();
    ui::draw(ui::layout(ui::view(kit::PileShadows{open, origin, false, metrics}), env, size, measurer), canvas);
    return shadowMisses() - misses;
  };
  for (const ui::ColorScheme scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    SCOPED_TRACE(scheme == ui::ColorScheme::Dark ? "dark" : "light");
    for (ui::KeptCoverage* store : shadowStores()) store->clear();
    ui::Environment pieces;
    pieces.colorScheme = scheme;
    for (const auto& drawing : PictureWarmer::pileDrawings(2, pieces)) drawing();
    ASSERT_GT(shadowBytes(), 0u);
    EXPECT_EQ(missesDrawingShadows(scheme), 0);
    EXPECT_GT(missesDrawingShadows(scheme == ui::ColorScheme::Dark ? ui::ColorScheme::Light : ui::ColorScheme::Dark), 0);
  }
}

// The cards the open pile keeps whole, each drawn into its first picture
// as the pile draws it, after the drawings ahead in the bar's look: their
// faces, caps and signs come from what was kept; only their words are new.
TEST(PictureWarmer, AfterItsDrawingsTheCardsFirstPicturesDrawOnlyTheirWords) {
  const ui::Environment env = NotifPanelController::piecesEnvironment({}, kit::NotifLookShown::shown(std::nullopt, std::nullopt));
  ui::KeptCoverage* stores[] = {&ui::OutlineCoverage::kept(), &ui::KeptGradient::shared(), &ui::KeptCoverage::shared(),
                                &ui::StretchedCoverage::keptEnds()};
  for (ui::KeptCoverage* store : stores) store->clear();
  for (const auto& drawing : PictureWarmer::pileDrawings(2, env)) drawing();
  const kit::PileMetrics& metrics = kit::PileMetrics::standard();
  const ui::FakeTextMeasurer measurer;
  const kit::PileLayout open = kit::PileLayout::make(kit::testing::pileOfCopies(500), metrics, {measurer});
  std::int64_t misses = 0;
  for (const ui::KeptCoverage* store : stores) misses -= store->misses();
  int cards = 0;
  for (const kit::PileSlot& slot : open.slots) {
    const auto card = kit::PileView::keptCard(kit::CardView(slot, {}, std::nullopt, metrics, measurer));
    if (!card) continue;
    ++cards;
    const ui::Size size{slot.frame.width, slot.frame.height};
    ui::CairoCanvas canvas({size.width + 20, size.height + 20}, 2);
    canvas.concat(ui::Affine::translation(7, 3));
    ui::draw(ui::layout(ui::keptView(*card, ui::EdgeInsets::all(kit::PileView::kKeptCardReach), measurer)
                            .frame(size.width, size.height),
                        env, size, measurer),
             canvas);
  }
  for (const ui::KeptCoverage* store : stores) misses += store->misses();
  EXPECT_GT(cards, 5);
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace tavilune::app
