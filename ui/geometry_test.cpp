/*
 * Pins down the edge rules of rectangles and the order in which transforms combine, with numbers
 * small enough to check by hand.
 */
#include "ui/geometry.h"

#include <gtest/gtest.h>

namespace tavilune::ui {
namespace geometry_test {
namespace {

TEST(Rect, ContainsMinEdgesButNotMaxEdges) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains({10, 20}));
  // The max edges are 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_FALSE(r.contains({40, 30}));
  EXPECT_FALSE(r.contains({20, 60}));
  EXPECT_TRUE(r.contains({39.999, 59.999}));
}

TEST(Rect, EmptyIntersectionIsTheNullRectangle) {
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.intersection({20, 20, 5, 5}).isNull());
  EXPECT_EQ(a.intersection({5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  EXPECT_EQ(a.unionWith(Rect::null()), a);
  // Right is 25 and bottom stays 10, so the height is 10 + 5 = 15.
  EXPECT_EQ(a.unionWith({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
  EXPECT_FALSE(Rect::null().contains({0, 0}));
}

TEST(Rect, InsetIntegralAndNegativeInsets) {
  EXPECT_EQ((Rect{0, 0, 10, 10}.inset(-2, 1)), (Rect{-2, 1, 14, 8}));
  EXPECT_EQ((Rect{0.5, 0.2, 10, 10}.integral()), (Rect{0, 0, 11, 11}));
}

TEST(Affine, ThenAppliesInOrder) {
  const Affine t = Affine::scale(2, 2).then(Affine::translation(5, 0));
  // Scaling gives (2, 2), then moving gives (7, 2); the other order would give (12, 2).
  EXPECT_EQ(t.apply({1, 1}), (Point{7, 2}));
}

}  // namespace
}  // namespace geometry_test
}  // namespace tavilune::ui
