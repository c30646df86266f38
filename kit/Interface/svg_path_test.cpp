#include "kit/Interface/svg_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavilune::kit {
namespace svg_path_test {
namespace {

using V = ui::Path::Verb;

std::string verbs(const ui::Path& p) {
  std::string out;
  for (const auto& e : p.elements()) out += "MLCZ"[static_cast<int>(e.verb)];
  return out;
}

ui::Point end(const ui::Path::Element& e) { return e.verb == V::Cubic ? e.points[2] : e.points[0]; }

TEST(SVGPath, Grammar) {
  const struct {
    const char* data;
    std::string verbs;
    std::vector<ui::Point> ends;  // end points of the non-close elements, in order
  } cases[] = {
      {"M0 0 10 10 20 0", "MLL", {{0, 0}, {10, 10}, {20, 0}}},
      {"m1 1 2 2", "ML", {{1, 1}, {3, 3}}},
      {"M1 2L3 4Z 5 6", "MLZ", {{1, 2}, {3, 4}}},
      {"10 10 L 5 5", "", {}},
      {"M1 1Q2 2 3 3", "M", {{1, 1}}},
      {"M1 1\r\nL2 2", "M", {{1, 1}}},
      {"M1 1\nL2,2\tL3 3", "MLL", {{1, 1}, {2, 2}, {3, 3}}},
      {"M0 0L1-2", "ML", {{0, 0}, {1, -2}}},
      {"M.5.5", "M", {{0.5, 0.5}}},
      {"M5. 1", "M", {{5, 1}}},
      {"M+1 -1", "M", {{1, -1}}},
      {"M1e2 3", "", {}},  // no exponent: x reads "1", then "e" is no y
      {"M1 1L2", "M", {{1, 1}}},  // missing argument: stop, keep what came before
      {"M1 1 L . 2", "M", {{1, 1}}},  // a lone point is no number
      {"M1 1 L - 2", "M", {{1, 1}}},
      {"M1 1h4v3H0V0", "MLLLL", {{1, 1}, {5, 1}, {5, 4}, {0, 4}, {0, 0}}},
      {"M1 1c1 1 2 2 3 3", "MC", {{1, 1}, {4, 4}}},
      {"M1 1S2 2 3 3", "M", {{1, 1}}},
      {"M1 1T2 2", "M", {{1, 1}}},
      {"M1 1l\xD9\xA3 3", "M", {{1, 1}}},  // an Arabic-Indic digit is read but does not convert
      {"M0 0A0 5 0 0 1 10 0", "ML", {{0, 0}, {10, 0}}},
      {"M3 3A5 5 0 0 1 3 3", "ML", {{3, 3}, {3, 3}}},
      {"M0 0a5 5 0 014 4", "MC", {{0, 0}, {4, 4}}},  // flags need no separator
      {"M0 0A5 5 0 2 1 4 4", "M", {{0, 0}}},         // a flag is only 0 or 1
  };
  for (const auto& c : cases) {
    const ui::Path p = SVGPath::path(c.data);
    EXPECT_EQ(verbs(p), c.verbs) << c.data;
    std::vector<ui::Point> ends;
    for (const auto& e : p.elements())
      if (e.verb != V::Close) ends.push_back(end(e));
    if (!c.ends.empty() || c.verbs.empty()) {
      ASSERT_EQ(ends.size(), c.ends.size()) << c.data;
      for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_NEAR(ends[i].x, c.ends[i].x, 1e-9) << c.data << " #" << i;
        EXPECT_NEAR(ends[i].y, c.ends[i].y, 1e-9) << c.data << " #" << i;
      }
    }
  }
}

TEST(SVGPath, CloseReturnsToTheSubpathStartForRelativeCommands) {
  const ui::Path p = SVGPath::path("m2 2l3 0zl0 3");
  ASSERT_EQ(verbs(p), "MLZL");
  EXPECT_EQ(end(p.elements()[3]), (ui::Point{2, 5}));
}

TEST(SVGPath, RadiiTooSmallAreScaledToAHalfCircle) {
  const ui::Path p = SVGPath::path("M0 0A1 1 0 0 1 10 0");
  ASSERT_EQ(verbs(p), "MCC");
  const ui::Rect b = p.bounds();
  EXPECT_NEAR(b.width, 10, 1e-9);
  EXPECT_NEAR(b.height, 5, 0.01);  // radius 5
  EXPECT_NEAR(b.minY(), -5, 0.01);  // sweep 1 from left to right goes up (y down)
}

TEST(SVGPath, ArcSegmentsAreAtMostAQuarterTurn) {
  // From angle 0 on a circle of radius 5 about (0, 0) to 240° and to 300°.
  const double r = 5;
  auto at = [r](double deg) {
    const double a = deg * M_PI / 180;
    return std::to_string(r * std::cos(a)) + " " + std::to_string(r * std::sin(a));
  };
  EXPECT_EQ(verbs(SVGPath::path("M5 0A5 5 0 1 1 " + at(240))), "MCCC");
  EXPECT_EQ(verbs(SVGPath::path("M5 0A5 5 0 1 1 " + at(300))), "MCCCC");
  EXPECT_EQ(verbs(SVGPath::path("M5 0A5 5 0 0 1 " + at(80))), "MC");
}

}  // namespace
}  // namespace svg_path_test
}  // namespace tavilune::kit
