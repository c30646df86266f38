/*
 * Drives PileScroll by wheel, drag, step and settle, then reads back its position, place, fraction
 * and give. Each test starts from `scrollAt`, or from odd metrics where the refusal of bad lengths
 * is the point. Positions are in places and give is in points, so with 40 points a place the full
 * give of 12 points is 0.3 of a place.
 */
#include "kit/Interface/pile_scroll.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavilune::kit {
namespace pile_scroll_test {
namespace {

using Side = NotifPlacement::Side;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A scroll of 5 places; 40 points a place and 12 points of give.
PileScroll scrollAt(double position, int64_t limit = 5) {
  // The limit has to be set before the drag, because a drag clamps to the current range: with the
  // initial limit of 0, a drag to 2 would stop at 0.3. Dragging by 0 simply places the scroll at
  // `position`.
  PileScroll scroll(PileMetrics::standard());
  scroll.setLimit(limit);
  scroll.drag(position, 0);
  return scroll;
}

TEST(PileScroll, TheWheelMovesByPlacesTowardsTheOpenSideAndGivesAtBothEnds) {
  struct Case {
    double from;
    double delta;
    Side side;
    double position;
    double give;
  };
  const Case cases[] = {
      {0, 40, Side::up, 1, 0},
      {0, 40, Side::down, -0.3, -12},  // a down pile scrolls forward with negative deltas
      {2, -60, Side::down, 3.5, 0},
      {0, -8, Side::up, -0.2, -8},
      {0, -4000, Side::up, -0.3, -12},  // the whole give and no further
      {5, 4000, Side::up, 5.3, 12},
      {5, 4, Side::up, 5.1, 4},
  };
  // For the case from 2 by -60 on a down pile, the sign flips to 60, and 60 / 40 adds 1.5 places,
  // giving 3.5. The results are compared with a tolerance since tenths are not exact in binary.
  for (const auto& c : cases) {
    auto scroll = scrollAt(c.from);
    scroll.scroll(c.delta, c.side);
    EXPECT_NEAR(scroll.position(), c.position, 1e-9) << c.from << " by " << c.delta;
    EXPECT_NEAR(scroll.give(), c.give, 1e-9) << c.from << " by " << c.delta;
  }
}

TEST(PileScroll, SettlingAndSteppingLandOnAWholePlaceInsideTheRange) {
  struct Case {
    double from;
    double position;
  };
  for (const Case c : {Case{2.5, 3}, Case{-0.2, 0}, Case{5.3, 5}, Case{1.4, 1}, Case{3, 3}}) {
    auto scroll = scrollAt(c.from);
    EXPECT_EQ(scroll.isAtRest(), c.from == 3) << c.from;
    scroll.settle();
    EXPECT_EQ(scroll.position(), c.position) << c.from;
    EXPECT_TRUE(scroll.isAtRest()) << c.from;
  }
  struct Step {
    double from;
    int64_t by;
    double position;
  };
  // A step rounds first and then adds: 1.5 rounds away from zero to 2, so one step lands on 3. The
  // largest integer is added as a double, so it cannot overflow and is clamped to 5.
  for (const Step s : {Step{1.4, 1, 2}, Step{1.5, 1, 3}, Step{4, 3, 5}, Step{1, -3, 0},
                       Step{-0.3, -1, 0}, Step{2, std::numeric_limits<int64_t>::max(), 5}}) {
    auto scroll = scrollAt(s.from);
    scroll.step(s.by);
    EXPECT_EQ(scroll.position(), s.position) << s.from << " by " << s.by;
  }
}

TEST(PileScroll, PlaceAndFractionStayInsideTheRange) {
  struct Case {
    double position;
    int64_t place;
    double fraction;
  };
  for (const Case c :
       {Case{2.25, 2, 0.25}, Case{-0.3, 0, 0}, Case{5.3, 5, 0}, Case{4.75, 4, 0.75}}) {
    const auto scroll = scrollAt(c.position);
    EXPECT_EQ(scroll.place(), c.place) << c.position;
    EXPECT_DOUBLE_EQ(scroll.fraction(), c.fraction) << c.position;
  }
}

TEST(PileScroll, LoweringTheLimitPullsThePositionDownAtOnce) {
  auto scroll = scrollAt(4.5);
  scroll.setLimit(2);
  EXPECT_EQ(scroll.position(), 2);
  scroll.setLimit(-3);
  EXPECT_EQ(scroll.position(), 0);
  EXPECT_EQ(scroll.place(), 0);
  // Lowering the limit only acts on positions above it, so a pull below 0 stays as it is.
  auto below = scrollAt(-0.25);
  below.setLimit(1);
  EXPECT_EQ(below.position(), -0.25);
  // A negative limit scrolls nowhere but keeps its give.
  below.scroll(4000, Side::up);
  EXPECT_DOUBLE_EQ(below.position(), 1.3);
  below.setLimit(-1);
  below.scroll(4000, Side::up);
  EXPECT_DOUBLE_EQ(below.position(), 0.3);
  EXPECT_DOUBLE_EQ(below.give(), 12);
}

TEST(PileScroll, WhatIsNotAFiniteMoveLeavesThePositionAlone) {
  auto scroll = scrollAt(2.5);
  scroll.scroll(kNaN, Side::up);
  scroll.scroll(kInf, Side::down);
  scroll.drag(kNaN, 1);
  scroll.drag(1, -kInf);
  EXPECT_EQ(scroll.position(), 2.5);

  for (const double perPlace : {0.0, -40.0, kNaN, kInf}) {
    PileMetrics metrics = PileMetrics::standard();
    metrics.gesture.scrollPerPlace = perPlace;
    PileScroll odd(metrics);
    odd.setLimit(5);
    odd.drag(2, 0);
    odd.scroll(40, Side::up);
    // Drag and wheel are both refused here, so the position is still 0. Stepping and settling
    // never use the length per place, which is why they go on to reach 2.
    EXPECT_EQ(odd.position(), 0) << perPlace;
    odd.step(2);
    odd.settle();
    EXPECT_EQ(odd.place(), 2) << perPlace;
  }
}

}  // namespace
}  // namespace pile_scroll_test
}  // namespace tavilune::kit
