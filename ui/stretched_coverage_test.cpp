#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_coverage.h"
#include "ui/picture_pool.h"
#include "ui/stretched_coverage.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace stretched_coverage_test {
namespace {

using testing::largestDifference;

// A bar's shadow layer: a rounded outline of one colour, blurred.
struct Bar {
  std::string name;
  Rect frame;
  double radius;  // the blur's
  double corner = 12;
  bool capsule = false;
  Path outline() const { return capsule ? Path::capsule(frame) : Path::continuousRoundedRect(frame, corner); }
  // As the canvas paints it (from kept ends where it can), or as its
  // coverage layer makes it every time.
  void on(CairoCanvas& c, bool fresh) const {
    const RGBA color = RGBA(0, 16, 48, 0.22);
    const Path path = outline();
    if (fresh)
      c.Canvas::blurredFill(path, FillRule::NonZero, color, radius, path.bounds());
    else
      c.blurredFill(path, FillRule::NonZero, color, radius, path.bounds());
  }
  Bar wider(double by) const {
    Bar b = *this;
    b.frame.width += by;
    return b;
  }
};

int differingPixels(const CairoCanvas& a, const CairoCanvas& b) {
  int n = 0;
  for (int y = 0; y < a.pixelHeight(); ++y)
    for (int x = 0; x < a.pixelWidth(); ++x) n += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
  return n;
}

// The three blurs of the bar's resting shadow (one drawn full size, two
// shrunk by 4 and 16 at 2×), at several widths and sub-pixel phases of
// either end: painted from the ends, the picture is the fresh blur's, to
// the byte, whether the ends were just made or kept from another width.
TEST(StretchedCoverage, PaintedFromItsEndsIsTheFreshBlurOfTheWholeOutline) {
  const Bar bars[] = {
      {"narrow blur on whole pixels", {150, 90, 300, 44}, 1},
      {"narrow blur, both ends off the pixel grid", {150.3, 90.25, 301.15, 44}, 1},
      {"a short bar, little middle", {150.3, 90, 40.3, 30}, 1},
      {"middle blur", {150, 90, 300, 44}, 7},
      {"middle blur, ends at other phases", {149.6, 90, 297.3, 44.5}, 7},
      {"wide blur", {150, 90, 300, 44}, 20},
      {"wide blur, right end off the grid", {150, 90.5, 310.7, 44}, 20},
      {"wide blur, left end off the grid", {150.2, 90, 300, 44}, 20},
      {"a capsule under the wide blur", {150.4, 90, 320.2, 40}, 20, 0, true},
  };
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.name);
    KeptCoverage::shared().clear();
    StretchedCoverage::keptEnds().clear();
    // Made anew, then kept ends reused by a bar wider by 8 points (16
    // pixels: a whole step of the most shrunk working picture), then a bar
    // whose right end falls elsewhere.
    for (const Bar& drawn : {bar, bar.wider(8), bar.wider(2.35)}) {
      SCOPED_TRACE(drawn.frame.width);
      KeptCoverage& ends = StretchedCoverage::keptEnds();
      const auto hits = ends.hits();
      CairoCanvas assembled({620, 240}, 2), fresh({620, 240}, 2);
      drawn.on(assembled, false);
      drawn.on(fresh, true);
      EXPECT_GT(ends.hits() + ends.misses(), 0) << "not assembled from ends";
      if (drawn.frame.width == bar.frame.width + 8) {
        EXPECT_EQ(ends.hits() - hits, 2);
      }
      EXPECT_EQ(differingPixels(assembled, fresh), 0) << "largest difference " << largestDifference(assembled, fresh);
    }
  }
}

// Where only part of the coverage is painted, each pixel still takes its
// own byte of it: a band of a picture too large to hold, crossing the
// shadow or holding only its edge, and a hole an erase to come cuts, whose
// whole pixels are left unpainted.
TEST(StretchedCoverage, PaintedInPartItIsTheFreshBlurWhereItShows) {
  const Bar bars[] = {
      {"narrow blur", {150.3, 90.25, 301.15, 44}, 1},
      {"middle blur", {149.6, 90, 297.3, 44.5}, 7},
      {"wide blur", {150, 90.5, 310.7, 44}, 20},
      {"a capsule under the wide blur", {150.4, 90, 320.2, 40}, 20, 0, true},
  };
  const struct {
    std::string name;
    CairoCanvas::Rows rows;  // all of them when empty
    bool holed;
  } cuts[] = {
      {"a band across the bar", {190, 32}, false},
      {"a band over the shadow's top edge", {120, 64}, false},
      {"a band holding the bottom of the shadow", {300, 48}, false},
      {"a band holding the picture's last rows", {448, 32}, false},
      {"a hole cut in the bar", {}, true},
      {"a band across the hole", {200, 32}, true},
  };
  const Size size{620, 240};
  const Rect hole{190.25, 97, 230.5, 30.5};
  auto drawn = [&](const Bar& bar, CairoCanvas& c, bool fresh, bool holed) {
    if (holed) c.beginKnockout({Path::rect(hole)});
    bar.on(c, fresh);
    if (holed) {
      c.endKnockout();
      c.beginLayer(LayerStyle(1, BlendMode::DestinationOut));
      c.fill(Path::rect(hole), RGBA::black(1), FillRule::NonZero);
      c.endLayer();
    }
  };
  for (const Bar& bar : bars) {
    for (const auto& cut : cuts) {
      SCOPED_TRACE(bar.name + ", " + cut.name);
      KeptCoverage::shared().clear();
      StretchedCoverage::keptEnds().clear();
      CairoCanvas fresh(size, 2);
      drawn(bar, fresh, true, cut.holed);
      const auto misses = StretchedCoverage::keptEnds().misses();
      const bool banded = cut.rows.count > 0;
      CairoCanvas painted = banded ? CairoCanvas(size, 2, cut.rows) : CairoCanvas(size, 2);
      drawn(bar, painted, false, cut.holed);
      EXPECT_GT(StretchedCoverage::keptEnds().misses(), misses) << "not painted from ends";
      int differing = 0;
      for (int y = 0; y < painted.pixelHeight(); ++y)
        for (int x = 0; x < painted.pixelWidth(); ++x)
          differing += painted.pixel(x, y) == fresh.pixel(x, y + (banded ? cut.rows.first : 0)) ? 0 : 1;
      EXPECT_EQ(differing, 0);
    }
  }
}

// Painted from its ends, the bar's shadow is held whole nowhere: its ends
// are kept, for any width, and no store or picture lent holds the rest.
TEST(StretchedCoverage, NothingWholeIsKeptForIt) {
  const Bar bar{"wide blur", {150, 90, 300, 44}, 20};
  KeptCoverage::shared().clear();
  StretchedCoverage::keptEnds().clear();
  PicturePool::shared().releaseAll();
  const std::size_t lent = PicturePool::shared().lentBytes();
  {
    CairoCanvas c({620, 240}, 2);
    bar.on(c, false);
  }
  // The shrunk blur's finished picture spans the whole canvas's width.
  const std::size_t whole = std::size_t{1240} * 480;
  EXPECT_EQ(KeptCoverage::shared().keptBytes(), 0u);
  EXPECT_GT(StretchedCoverage::keptEnds().keptBytes(), 0u);
  EXPECT_LT(StretchedCoverage::keptEnds().keptBytes(), whole / 2);
  EXPECT_LT(PicturePool::shared().lentBytes() - lent, whole / 2);
}

// The ends kept are handed to another thread by their own pixels: the
// warm-up hands the bar's shadows over, and a copy would hold them twice
// until the kept ones are gone.
TEST(StretchedCoverage, KeptEndsAreLoosenedWithoutACopy) {
  KeptCoverage::shared().clear();
  StretchedCoverage::keptEnds().clear();
  {
    CairoCanvas c({620, 240}, 2);
    Bar{"wide blur", {150, 90, 300, 44}, 20}.on(c, false);
  }
  ASSERT_GT(StretchedCoverage::keptEnds().misses(), 0) << "not painted from ends";
  PicturePool::shared().releaseAll();
  const auto loose = StretchedCoverage::keptEnds().loosen();
  ASSERT_EQ(loose.size(), 2u);
  EXPECT_EQ(PicturePool::shared().keptBytes(), 0u) << "the kept ends were copied, and their pixels freed";
}

TEST(StretchedCoverage, OnlyOutlinesWithLevelSidesBetweenTheirEnds) {
  const StretchedCoverage::Blur blur{4, 120, 40, 14, 0.5, FillRule::NonZero};
  EXPECT_TRUE(StretchedCoverage::of(Path::continuousRoundedRect({40, 40, 300, 60}, 12), blur));
  EXPECT_TRUE(StretchedCoverage::of(Path::capsule({40, 40, 300, 60}), blur));
  // Round everywhere, or slanted: no column repeats.
  EXPECT_FALSE(StretchedCoverage::of(Path::ellipse({40, 40, 300, 60}), blur));
  Path slanted;
  slanted.moveTo({40, 40});
  slanted.lineTo({340, 44});
  slanted.lineTo({340, 100});
  slanted.lineTo({40, 100});
  slanted.close();
  EXPECT_FALSE(StretchedCoverage::of(slanted, blur));
  // A figure left open is closed by the fill, here with a slanted line.
  Path open;
  open.moveTo({40, 100});
  open.lineTo({40, 40});
  open.lineTo({340, 40});
  open.lineTo({340, 60});
  EXPECT_FALSE(StretchedCoverage::of(open, blur));
  // An outline with a point that is not a number.
  Path broken;
  broken.moveTo({40, 40});
  broken.lineTo({std::nan(""), 40});
  broken.lineTo({340, 100});
  broken.close();
  EXPECT_FALSE(StretchedCoverage::of(broken, blur));
  // Too short for the blur of one end to stay clear of the other's.
  EXPECT_FALSE(StretchedCoverage::of(Path::continuousRoundedRect({40, 40, 40, 60}, 12), blur));
}

}  // namespace
}  // namespace stretched_coverage_test
}  // namespace tavilune::ui
