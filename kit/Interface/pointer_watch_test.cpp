// The open pile's pointer watch: where the pointer is in the pile, what it
// is over, and which presses of Escape the pile acts on.
#include "kit/Interface/pointer_watch.h"

#include <gtest/gtest.h>

#include "kit/Interface/testing/sample_pile.h"

namespace tavilune::kit {
namespace pointer_watch_test {
namespace {

using Seen = PointerWatch::Seen;

// The open zone on the screen.
const ui::Rect kZone{200, 40, 420, 44};

TEST(PointerWatch, LooksOnlyWhileThePileIsOpenAndLaidOut) {
  PointerWatch watch;
  PilePointer pointer(PileMetrics::standard());
  const PileLayout laid = testing::oneCardLaidOut();
  EXPECT_FALSE(watch.look({.escapeDown = true}, std::nullopt, &laid, pointer));
  EXPECT_FALSE(watch.look({.escapeDown = true}, kZone, nullptr, pointer));
  // The held key was not sampled above, so it counts as a new press now.
  const auto tick = watch.look({.mouse = {0, 0}, .escapeDown = true, .now = 1}, kZone, &laid, pointer);
  ASSERT_TRUE(tick);
  EXPECT_TRUE(tick->escape);
}

TEST(PointerWatch, PlacesThePointerInThePileAndFindsTheCardUnderIt) {
  PointerWatch watch;
  PilePointer pointer(PileMetrics::standard());
  const PileLayout laid = testing::oneCardLaidOut();
  // 30 points right of the zone's left edge, 30 above its top.
  const auto tick = watch.look({.mouse = {230, 114}, .now = 1}, kZone, &laid, pointer);
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->inPile, (ui::Point{30, -30}));
  EXPECT_EQ(watch.hit(), PileHit{PileHit::Place{"card-1"}});
  EXPECT_EQ(tick->events, PilePointer::Events{PilePointer::Event{PilePointer::Event::Hover{watch.hit()}}});
  // Standing still changes nothing.
  EXPECT_TRUE(watch.look({.mouse = {230, 114}, .now = 1.01}, kZone, &laid, pointer)->events.empty());
}

TEST(PointerWatch, ActsOnlyOnANewPressOfEscapeThePileTakes) {
  struct Case {
    const char* name;
    Seen second;
    bool acts;
  };
  const Case cases[] = {
      {"a new press", {.escapeDown = true, .now = 2}, true},
      {"while finding", {.escapeDown = true, .now = 2, .finding = true}, false},
      {"the key tap takes it", {.escapeDown = true, .now = 2, .keyTapTakesEscape = true}, false},
      {"right after the find field took one", {.escapeDown = true, .now = 1.3}, false},
  };
  for (const auto& c : cases) {
    PointerWatch watch;
    PilePointer pointer(PileMetrics::standard());
    const PileLayout laid = testing::oneCardLaidOut();
    watch.start(false);
    watch.ignoreEscapeUntil(1.4);
    EXPECT_FALSE(watch.look({.now = 1}, kZone, &laid, pointer)->escape) << c.name;
    EXPECT_EQ(watch.look(c.second, kZone, &laid, pointer)->escape, c.acts) << c.name;
  }
}

TEST(PointerWatch, AnEscapeHeldWhenThePileOpensWaitsForItsRelease) {
  PointerWatch watch;
  PilePointer pointer(PileMetrics::standard());
  const PileLayout laid = testing::oneCardLaidOut();
  watch.start(true);
  EXPECT_FALSE(watch.look({.escapeDown = true, .now = 1}, kZone, &laid, pointer)->escape);
  EXPECT_FALSE(watch.look({.escapeDown = false, .now = 2}, kZone, &laid, pointer)->escape);
  EXPECT_TRUE(watch.look({.escapeDown = true, .now = 3}, kZone, &laid, pointer)->escape);
  EXPECT_FALSE(watch.look({.escapeDown = true, .now = 4}, kZone, &laid, pointer)->escape);
}

}  // namespace
}  // namespace pointer_watch_test
}  // namespace tavilune::kit
