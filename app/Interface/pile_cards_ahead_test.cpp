#include "app/Interface/pile_cards_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/notif_panel_controller.h"
#include "app/Interface/picture_warmer.h"
#include "app/Interface/testing/panels_world.h"
#include "ui/cairo_canvas.h"
#include "ui/kept_drawing.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::app {
namespace pile_cards_ahead_test {
namespace {

using testing::PanelsWorld;

// The bar's window drawn as the screen draws it, at the display's scale.
std::unique_ptr<ui::CairoCanvas> barWindow(PanelsWorld& w) {
  const platform::Rect f = w.panels->panel().frame();
  const ui::Size size{f.width, f.height};
  auto canvas = std::make_unique<ui::CairoCanvas>(size, PictureWarmer::scaleOf(w.desktop.screens()));
  w.panels->drawing(w.panels->panel())(*canvas, size);
  return canvas;
}

// How many kept pictures drawing the bar's window had to make.
int64_t picturesMadeDrawing(PanelsWorld& w) {
  const int64_t before = ui::keptDrawings().misses();
  barWindow(w);
  return ui::keptDrawings().misses() - before;
}

// Lets the pause after the copies pass, noting how many cards each of its
// main-thread turns drew ahead.
std::vector<int64_t> cardsEachTurnOfAPause(PanelsWorld& w) {
  std::vector<int64_t> drawn;
  int64_t made = w.panels->cardsAhead().cardsMade();
  w.desktop.executor().timeMainTurns([&](std::chrono::nanoseconds) {
    const int64_t now = w.panels->cardsAhead().cardsMade();
    if (now != made) drawn.push_back(now - made);
    made = now;
  });
  w.after(std::chrono::duration<double>(PileCardsAhead::kQuiet).count() + 1);
  w.desktop.executor().timeMainTurns(nullptr);
  return drawn;
}

TEST(PileCardsAhead, OnceCopiesSettleTheOpeningPileMakesNoCardPictureAnew) {
  struct Case {
    std::string name;
    // What happens after the first cards were drawn ahead: it changes which cards lead.
    std::function<void(PanelsWorld&)> then;
  };
  const std::vector<Case> cases = {
      {"nothing", [](PanelsWorld&) {}},
      {"another copy", [](PanelsWorld& w) { w.waitingTexts({"one more, at the end"}); }},
      {"the next one pasted", [](PanelsWorld& w) { w.pasteNext(); }},
      {"opened and closed", [](PanelsWorld& w) {
         w.open();
         w.presenter->perform({PilePresenterModel::Intent::TogglePile{}});
         w.after(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::keptDrawings().clear();
    PanelsWorld w;
    std::vector<std::string> texts;
    for (int i = 1; i <= 20; ++i) texts.push_back("Copy " + std::to_string(i) + " waiting its turn");
    w.waitingTexts(texts);
    const std::vector<int64_t> firstPause = cardsEachTurnOfAPause(w);
    ASSERT_FALSE(firstPause.empty());
    c.then(w);
    const std::vector<int64_t> secondPause = cardsEachTurnOfAPause(w);
    // One card a turn, each turn bounded.
    for (const auto& pause : {firstPause, secondPause})
      for (const int64_t cards : pause) EXPECT_EQ(cards, 1);
    w.open();
    EXPECT_EQ(picturesMadeDrawing(w), 0);
  }
}

// A card's first drawing is spread over turns: its face, then its picture
// a band of rows a turn, the first band a few rows alone (where the words
// are shaped). The opening pile then copies each card, and the pixels are
// those of cards drawn whole in the frame.
TEST(PileCardsAhead, EachCardIsDrawnABandOfRowsATurnWithThePixelsOfItsWholeDrawing) {
  ui::keptDrawings().clear();
  PanelsWorld w;
  std::vector<std::string> texts;
  for (int i = 1; i <= 20; ++i) texts.push_back("Copy " + std::to_string(i) + " waiting its turn");
  w.waitingTexts(texts);
  const int64_t turnsBefore = w.panels->cardsAhead().drawingTurns();
  cardsEachTurnOfAPause(w);
  const int64_t cards = w.panels->cardsAhead().cardsMade();
  const int64_t turns = w.panels->cardsAhead().drawingTurns() - turnsBefore;
  ASSERT_GT(cards, 0);
  // Each card's picture has more rows than its first band: a face and at
  // least two bands each.
  EXPECT_GE(turns, 3 * cards);
  w.open();
  EXPECT_EQ(picturesMadeDrawing(w), 0);
  const std::unique_ptr<ui::CairoCanvas> fromAhead = barWindow(w);
  ui::keptDrawings().clear();
  const std::unique_ptr<ui::CairoCanvas> drawnWhole = barWindow(w);
  EXPECT_EQ(ui::testing::largestDifference(*fromAhead, *drawnWhole), 0);
}

TEST(PileCardsAhead, HoldsOnlyTheCardsOfTheNextOpening) {
  ui::keptDrawings().clear();
  PanelsWorld w;
  std::vector<std::string> texts;
  for (int i = 1; i <= 20; ++i) texts.push_back("Copy " + std::to_string(i));
  w.waitingTexts(texts);
  cardsEachTurnOfAPause(w);
  const std::size_t oneOpening = ui::keptDrawings().keptBytes();
  ASSERT_GT(oneOpening, 0U);
  // Each copy changes every card's face (the copies waiting), so each pause draws them all again.
  for (int i = 0; i < 5; ++i) {
    w.waitingTexts({"copy " + std::to_string(i)});
    cardsEachTurnOfAPause(w);
  }
  EXPECT_GE(w.panels->cardsAhead().cardsMade(), 6 * 9);
  EXPECT_LE(ui::keptDrawings().keptBytes(), oneOpening * 6 / 5);
}

// A burst of copies, each paced as a person copies and pastes, draws no
// card until the last has settled, and then only that opening's cards.
TEST(PileCardsAhead, ABurstOfCopiesDrawsItsCardsOnceAtItsEnd) {
  PanelsWorld w;
  w.waitingTexts({"Copied before the burst"});
  ASSERT_FALSE(cardsEachTurnOfAPause(w).empty());
  const int64_t made = w.panels->cardsAhead().cardsMade();
  for (int i = 0; i < 10; ++i) {
    w.waitingTexts({"copy " + std::to_string(i) + " of the burst"});
    w.after(0.4);
  }
  EXPECT_EQ(w.panels->cardsAhead().cardsMade(), made);
  EXPECT_FALSE(cardsEachTurnOfAPause(w).empty());
  w.open();
  EXPECT_EQ(picturesMadeDrawing(w), 0);
}

TEST(PileCardsAhead, DrawsNothingWhileTheFlowIsOffOrThePileStandsOpen) {
  PanelsWorld w;
  w.showTheBar();
  cardsEachTurnOfAPause(w);
  const int64_t made = w.panels->cardsAhead().cardsMade();
  w.open();
  // The pile open, the bar's changes draw nothing ahead.
  w.waitingTexts({"copied while the pile is open"});
  EXPECT_TRUE(cardsEachTurnOfAPause(w).empty());
  w.presenter->perform({PilePresenterModel::Intent::TogglePile{}});
  w.after(1);
  w.store->setOn(false);
  const int64_t beforeTheEnd = w.panels->cardsAhead().cardsMade();
  EXPECT_TRUE(cardsEachTurnOfAPause(w).empty());
  EXPECT_GT(made, 0);
  EXPECT_EQ(w.panels->cardsAhead().cardsMade(), beforeTheEnd);
}

}  // namespace
}  // namespace pile_cards_ahead_test
}  // namespace tavilune::app
