/*
 * Checks outlines by their numbers: bounds, the order of recorded elements and points computed
 * along the curves. Exact comparison is used where the arithmetic allows it, and a tolerance where
 * a cubic only approximates a circle.
 */
#include "ui/path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/shape.h"

namespace tavilune::ui {
namespace path_test {
namespace {

TEST(Path, BoundsFollowTheCurveNotItsControlPoints) {
  Path p;
  p.moveTo({0, 0});
  p.cubicTo({0, 10}, {10, 10}, {10, 0});
  const Rect b = p.bounds();
  EXPECT_DOUBLE_EQ(b.height, 7.5);  // the curve's top is at 3/4 of the control height
  EXPECT_DOUBLE_EQ(b.width, 10);
  EXPECT_TRUE(Path{}.bounds().isNull());
}

TEST(Path, TransformMovesEveryPoint) {
  // The scale must come first: the corner (2, 3) goes to (4, 6), then (5, 7). Moving first would
  // put the box's origin at (2, 2).
  const Path p = Path::rect({0, 0, 2, 3}).transformed(Affine::scale(2, 2).then(Affine::translation(1, 1)));
  EXPECT_EQ(p.bounds(), (Rect{1, 1, 4, 6}));
}

TEST(Path, ATangentArcRunsStraightThenBendsOnTheCircleTouchingBothArms) {
  Path p;
  p.moveTo({93, 129});
  p.arcTo({93, 93}, {129, 93}, 33);
  p.lineTo({129, 93});
  const auto& e = p.elements();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1].verb, Path::Verb::Line);
  EXPECT_NEAR(e[1].points[0].x, 93, 1e-9);
  // At a right angle the circle touches each arm one radius from the corner, 93 + 33 = 126, so the
  // line covers only 3 of the 36 units.
  EXPECT_NEAR(e[1].points[0].y, 126, 1e-9);
  ASSERT_EQ(e[2].verb, Path::Verb::Cubic);
  EXPECT_NEAR(e[2].points[2].x, 126, 1e-9);
  EXPECT_NEAR(e[2].points[2].y, 93, 1e-9);
  // Every point of the bend lies on the circle about (126, 126).
  const Point p0 = e[1].points[0];
  // Steps of 0.125 are exact in binary, so t reaches 1 and both ends are tested. The tolerance
  // leaves room for the cubic's error, about 0.009 at this radius.
  for (double t = 0; t <= 1; t += 0.125) {
    const double u = 1 - t;
    const Point c1 = e[2].points[0], c2 = e[2].points[1], p3 = e[2].points[2];
    const double x = u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x;
    const double y = u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y;
    EXPECT_NEAR(std::hypot(x - 126, y - 126), 33, 0.01);
  }
  EXPECT_EQ(p.currentPoint(), (Point{129, 93}));
}

TEST(Path, ATangentArcOverCollinearPointsOrWithoutARadiusIsALineToTheCorner) {
  for (const auto& [next, radius] : {std::pair{Point{20, 0}, 5.0}, std::pair{Point{10, 10}, 0.0}}) {
    Path p;
    p.moveTo({0, 0});
    p.arcTo({10, 0}, next, radius);
    ASSERT_EQ(p.elements().size(), 2u);
    EXPECT_EQ(p.elements()[1].verb, Path::Verb::Line);
    EXPECT_EQ(p.currentPoint(), (Point{10, 0}));
  }
}

TEST(ContinuousRoundedRect, CornerLeavesTheSideEarlierThanACircleButMeetsItsMidpoint) {
  const Rect r{0, 0, 100, 60};
  const double radius = 10;
  const Path p = Path::continuousRoundedRect(r, radius);
  EXPECT_EQ(p.bounds(), r);
  const auto& e = p.elements();
  ASSERT_EQ(e.size(), 10u);
  EXPECT_DOUBLE_EQ(e[0].points[0].x, 15.28);  // starts 1.528 r from the corner
  // The top-right corner's midpoint lies where a circle's does.
  const auto& corner = e[2];
  const Point p0 = e[1].points[0];
  // A cubic at t = 0.5 weighs its points 1/8, 3/8, 3/8 and 1/8. The expected distance from the
  // side is about 2.93.
  const double mx = 0.125 * p0.x + 0.375 * corner.points[0].x + 0.375 * corner.points[1].x +
                    0.125 * corner.points[2].x;
  EXPECT_NEAR(100 - mx, radius * (1 - 1 / std::sqrt(2.0)), 0.01);
}

TEST(ContinuousRoundedRect, ShortSidesScaleTheWholeCorner) {
  // Uncapped, the corner would reach 15.28 along a side of 20.
  const Path p = Path::continuousRoundedRect({0, 0, 20, 20}, 10);
  EXPECT_DOUBLE_EQ(p.elements()[0].points[0].x, 10);  // reach capped at half the side
  EXPECT_EQ(p.bounds(), (Rect{0, 0, 20, 20}));
}

TEST(Shape, InsetShrinksRectAndRadius) {
  // The inset comes off the radius too, 8 - 2 = 6. In the next case 2 - 5 falls below zero and
  // leaves square corners, and a negative inset grows the box.
  const Shape s = Shape::roundedRectangle(8).inset(2);
  EXPECT_EQ(s.path({0, 0, 42, 28}), Path::continuousRoundedRect({2, 2, 38, 24}, 6));
  EXPECT_EQ(Shape::roundedRectangle(2).inset(5).path({0, 0, 42, 28}), Path::rect({5, 5, 32, 18}));
  EXPECT_EQ(Shape::rectangle().inset(-1).path({0, 0, 4, 4}).bounds(), (Rect{-1, -1, 6, 6}));
}

}  // namespace
}  // namespace path_test
}  // namespace tavilune::ui
