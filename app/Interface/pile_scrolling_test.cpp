/*
 * Drives the pile's scroll through the presenter and reads back the scene's place, the laid-out
 * pile and the journalled scroll entries. Notches and steps are checked right after the call,
 * while swipes are checked by letting time pass around the settle timer or by settling directly.
 */
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_scroll_test {
namespace {

using testing::PileSideWorld;
using Fields = std::vector<kit::Journal::Fields>;

// The limit is fixed at 3, so this describes entries of the eight-copy pile alone.
kit::Journal::Fields scrolled(std::string to, std::string source) {
  return {{"to", std::move(to)}, {"of", "3"}, {"source", std::move(source)}};
}

// Eight copies: the next one and seven rows, four in view, so the pile
// scrolls three places.
PileSideWorld& eight(PileSideWorld& w) {
  w.openWith({"a", "b", "c", "d", "e", "f", "g", "h"});
  return w;
}

TEST(PileScrolling, WheelNotchesStepWholePlacesWhateverTheirSize) {
  const struct {
    const char* name;
    bool down;
    std::vector<double> deltas;
    int64_t place;
    Fields journal;
  } cases[] = {
      {"a small notch steps a place", false, {0.1}, 1, {scrolled("1", "wheel")}},
      {"a big notch steps one place too", false, {10}, 1, {scrolled("1", "wheel")}},
      {"a zero delta does nothing", false, {0}, 0, {}},
      {"opening downward a positive notch steps back", true, {-1, -1, 1}, 1,
       {scrolled("1", "wheel"), scrolled("2", "wheel"), scrolled("1", "wheel")}},
      {"steps stop at the last place", false, {1, 1, 1, 1}, 3,
       {scrolled("1", "wheel"), scrolled("2", "wheel"), scrolled("3", "wheel"), scrolled("3", "wheel")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSideWorld w;
    eight(w);
    // The pile is already open; the side is read on each scroll, so the deltas -1, -1, 1 go to
    // places 1, 2 and back to 1.
    if (c.down) w.presenter->setSide(kit::NotifPlacement::Side::down);
    for (double d : c.deltas) w.presenter->scrolled(d, false);
    EXPECT_EQ(w.presenter->currentScene().scroll, c.place);
    EXPECT_EQ(w.fields("pile.scroll"), c.journal);
  }
}

TEST(PileScrolling, ASwipeSettlesOnAWholePlaceOnceItIsQuiet) {
  PileSideWorld w;
  eight(w);
  const double perPlace = w.presenter->metrics().gesture.scrollPerPlace;
  // Two swipes of 0.6 of a place add up to 1.2, which settles on place 1.
  w.presenter->scrolled(perPlace * 0.6, true);
  w.after(0.05);
  w.presenter->scrolled(perPlace * 0.6, true);
  w.after(0.05);
  // Each swipe event puts the settle off; nothing is journalled yet.
  EXPECT_TRUE(w.fields("pile.scroll").empty());
  // This is 0.09 after the last swipe event, past the quiet time. Had the first event's timer been
  // left running, it would have fired by the 0.10 checked above.
  w.after(0.04);
  EXPECT_EQ(w.fields("pile.scroll"), (Fields{scrolled("1", "wheel")}));
  EXPECT_EQ(w.presenter->currentScene().scroll, 1);
  // Under Reduce Motion a swipe steps like a notch.
  w.setMovesPieces(false);
  w.presenter->scrolled(3, true);
  EXPECT_EQ(w.presenter->currentScene().scroll, 2);
}

TEST(PileScrolling, AShortPileDoesNotScroll) {
  PileSideWorld w;
  w.openWith({"a", "b", "c", "d", "e"});
  // The next copy and four rows all fit in view, so the limit is 0 and both inputs return before a
  // settle timer starts.
  w.presenter->scrolled(1, false);
  w.presenter->scrolled(20, true);
  w.after(0.2);
  EXPECT_EQ(w.presenter->currentScene().scroll, 0);
  EXPECT_TRUE(w.fields("pile.scroll").empty());
}

TEST(PileScrolling, StepsAndTheWayBackToTheNextCopy) {
  PileSideWorld w;
  eight(w);
  w.presenter->scrollBy(2, "click");
  // Two and four would make 6, but the step stops at 3. Of the two calls back below, the second
  // finds position 0 and adds no entry.
  w.presenter->scrollBy(4, "click");
  EXPECT_EQ(w.presenter->currentScene().scroll, 3);
  w.presenter->backToNext("click");
  w.presenter->backToNext("click");
  EXPECT_EQ(w.fields("pile.scroll"),
            (Fields{scrolled("2", "click"), scrolled("3", "click"), scrolled("0", "click")}));
  // While finding the pile steps nowhere, but it still goes back.
  w.presenter->scrollBy(2, "click");
  // The pile stands at place 2 here. The zero checked below comes from starting to find, since the
  // scrollBy after it is refused.
  w.presenter->startFinding();
  w.presenter->scrollBy(2, "click");
  EXPECT_EQ(w.presenter->currentScene().scroll, 0);
}

TEST(PileScrolling, BetweenPlacesThePileIsLaidOutPartOfTheWay) {
  PileSideWorld w;
  eight(w);
  const double perPlace = w.presenter->metrics().gesture.scrollPerPlace;
  w.presenter->scrolled(perPlace * 1.5, true);
  const kit::PileLayout between = w.pile();
  // Settling 1.5 places lands on 2, so the step back gives place 1 and the step forward place 2,
  // the two layouts to blend.
  w.presenter->settle("wheel");
  w.presenter->scrollBy(-1, "click");
  const kit::PileLayout one = w.pile();
  w.presenter->scrollBy(1, "click");
  const kit::PileLayout two = w.pile();
  EXPECT_EQ(between, kit::PileLayout::blend(one, two, 0.5));
}

TEST(PileScrolling, BeyondTheEndsThePileGivesALittle) {
  PileSideWorld w;
  eight(w);
  const kit::PileLayout rest = w.pile();
  const double perPlace = w.presenter->metrics().gesture.scrollPerPlace;
  // Half a place before the start is held at the give.
  w.presenter->scrolled(-perPlace * 0.5, true);
  // No time has passed, so the settle has not yet pulled the pile back from beyond its start.
  EXPECT_EQ(w.pile(), rest.shifted(-w.presenter->metrics().gesture.scrollGive));
}

}  // namespace
}  // namespace pile_presenter_scroll_test
}  // namespace tavilune::app
