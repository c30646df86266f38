/*
 * Checks the inward-rounded boxes against outlines built by hand or by Path's makers, then the
 * boxes left over once some are taken out of a larger one. The first test runs a table of
 * outlines, three of them from helpers that the convexity or single-outline checks must turn away.
 * The second adds up areas instead of naming boxes, so it does not depend on how the remainder is
 * split.
 */
#include "ui/whole_pixels_inside.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune::ui {
namespace whole_pixels_inside_test {
namespace {

Path ring() {
  Path p = Path::rect({0, 0, 40, 40});
  // The second outline makes controlPolygon return no points, so the hole is never covered by a
  // box.
  p.append(Path::rect({10, 10, 20, 20}));
  return p;
}

Path notch() {
  // Level sides, but one corner pushed in.
  Path p;
  p.moveTo({0, 0});
  p.lineTo({40, 0});
  // The turn here has the opposite sign to the one at (40, 0), so convex refuses it; otherwise the
  // sides at y 0 and 40 would give a box over the notch.
  p.lineTo({20, 20});
  p.lineTo({40, 40});
  p.lineTo({0, 40});
  p.close();
  return p;
}

Path twice() {
  // A rectangle gone round twice: filled even-odd it covers nothing.
  Path p;
  p.moveTo({0, 0});
  // Every corner turns the same way, so only the heading count tells: down, up, down, up makes 4
  // turns, not 2.
  for (int round = 0; round < 2; ++round) {
    p.lineTo({40, 0});
    p.lineTo({40, 40});
    p.lineTo({0, 40});
    p.lineTo({0, 0});
  }
  p.close();
  return p;
}

TEST(WholePixelsInsideTest, BoxesBetweenLevelSidesRoundedInwards) {
  struct Case {
    std::string name;
    Path outline;
    std::vector<PixelBox> expected;
  };
  // Order matters: the box between horizontal sides comes before the one between vertical sides,
  // so a plain rectangle gives its box twice. Off the grid, a top side from 10.5 to 90.5 gives 11
  // to 90; a width from 3.2 to 3.9 rounds to 4 and 3, hence no box.
  const std::vector<Case> cases{
      {"rectangle", Path::rect({2, 3, 10, 5}), {{2, 3, 12, 8}, {2, 3, 12, 8}}},
      {"rectangle off the grid", Path::rect({2.5, 3.25, 10, 5}), {{3, 4, 12, 8}, {3, 4, 12, 8}}},
      {"rounded rectangle's cross", Path::roundedRect({0, 0, 100, 40}, 10), {{10, 0, 90, 40}, {0, 10, 100, 30}}},
      {"rounded off the grid", Path::roundedRect({0.5, 0.5, 100, 40}, 10), {{11, 1, 90, 40}, {1, 11, 100, 30}}},
      {"capsule's middle", Path::capsule({0, 0, 100, 40}), {{20, 0, 80, 40}}},
      {"continuous corners", Path::continuousRoundedRect({0, 0, 100, 40}, 10),
       {{16, 0, 84, 40}, {0, 16, 100, 24}}},
      {"ellipse", Path::ellipse({0, 0, 50, 30}), {}},
      {"two outlines", ring(), {}},
      {"not convex", notch(), {}},
      {"gone round twice", twice(), {}},
      {"thinner than a pixel", Path::rect({3.2, 3.2, 0.7, 20}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wholePixelsInside(c.outline), c.expected);
  }
}

TEST(WholePixelsInsideTest, PixelsOutsideTakeNoneTwice) {
  const PixelBox box{0, 0, 10, 10};
  const std::vector<PixelBox> taken{{2, 2, 8, 8}, {5, 0, 12, 3}};
  const std::vector<PixelBox> out = pixelsOutside(box, taken);
  int pixels = 0;
  for (const PixelBox& b : out) {
    pixels += (b.x1 - b.x0) * (b.y1 - b.y0);
    // Far edges are exclusive, so boxes that only touch pass.
    for (const PixelBox& t : taken) EXPECT_TRUE(b.x1 <= t.x0 || b.x0 >= t.x1 || b.y1 <= t.y0 || b.y0 >= t.y1);
  }
  // 100 less the 36 of the first and the 15 of the second within the box,
  // less the 3 they share.
  EXPECT_EQ(pixels, 100 - 36 - 15 + 3);
  // A taken box reaching past all four edges leaves no rectangles, not one of zero size.
  EXPECT_TRUE(pixelsOutside(box, {{-1, -1, 11, 11}}).empty());
}

}  // namespace
}  // namespace whole_pixels_inside_test
}  // namespace tavilune::ui
