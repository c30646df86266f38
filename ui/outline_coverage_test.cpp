#include "ui/outline_coverage.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/cairo_canvas.h"
#include "ui/cairo_path.h"
#include "ui/kept_coverage.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace outline_coverage_test {
namespace {

using testing::largestDifference;

const RGBA kLine = RGBA(0, 0, 0, 0.16);

void background(Canvas& c) {
  c.fill(Path::rect({0, 0, 160, 120}), RGBA(40, 120, 200, 0.6), FillRule::NonZero);
  c.fill(Path::ellipse({30, 20, 90, 80}), RGBA(230, 30, 30, 0.8), FillRule::NonZero);
}

// What Cairo itself draws for the outline on the same background.
void byCairo(CairoCanvas& c, const Path& path, const std::function<void(cairo_t*)>& draw) {
  cairo_t* cr = cairo_create(c.surface());
  cairo_scale(cr, c.scale(), c.scale());
  setCairoPath(cr, path);
  draw(cr);
  cairo_destroy(cr);
}

struct Line {
  std::string name;
  double scale;
  double width;
  double radius;
  double offset;  // of the card, in points
};

// A card's line painted from its kept coverage has the pixels of Cairo's own
// stroke, the first time and again a whole number of pixels away.
TEST(OutlineCoverage, AKeptLineGivesCairosOwnStroke) {
  const Line lines[] = {
      {"a hairline at 2x", 2, 0.5, 12, 0},
      {"a hairline at 2x off the grid", 2, 0.5, 12, 0.3},
      {"a hairline at 2x on half a pixel", 2, 0.5, 10, 0.25},
      {"a hairline at 1x", 1, 0.5, 12, 0.5},
      {"a point line at 1x off the grid", 1, 1, 6, 0.37},
      {"a wide line at 2x", 2, 3, 20, 0.1},
      {"a wide line at 1x with no corners", 1, 2.5, 0, 0.75},
      {"a line round a capsule", 2, 1.5, 40, 0.6},
  };
  for (const Line& l : lines) {
    for (const double moved : {0.0, 7.0, 7.25, 7.5}) {
      SCOPED_TRACE(l.name + ", moved by " + std::to_string(moved));
      const Rect card{20.2 + l.offset + moved, 15.6 + l.offset, 110.3, 80.1};
      const Path path = Path::continuousRoundedRect(card.inset(-0.5 * l.width, -0.5 * l.width), l.radius);
      StrokeStyle style;
      style.width = l.width;
      CairoCanvas kept({160, 120}, l.scale), own({160, 120}, l.scale);
      background(kept);
      background(own);
      const auto strokeBoth = [&] {
        kept.stroke(path, kLine, style);
        byCairo(own, path, [&](cairo_t* cr) {
          cairo_set_source_rgba(cr, kLine.red, kLine.green, kLine.blue, kLine.alpha);
          cairo_set_line_width(cr, l.width);
          cairo_stroke(cr);
        });
        EXPECT_EQ(largestDifference(kept, own), 0);
      };
      const auto hits = OutlineCoverage::kept().hits();
      strokeBoth();
      // Drawn again, it is painted from what was kept.
      strokeBoth();
      EXPECT_GT(OutlineCoverage::kept().hits(), hits);
    }
  }
}

// A card's hole erased from its kept coverage, its wholly covered middle
// cleared, has the pixels of Cairo's own destination-out fill, moved and
// under a clip on whole pixels that cuts it.
TEST(OutlineCoverage, AKeptHoleGivesCairosOwnErase) {
  struct Hole {
    std::string name;
    double scale;
    Rect card;
    double radius;
    std::optional<Rect> clip;
  };
  const Hole holes[] = {
      {"a card on the grid", 2, {20, 16, 110, 80}, 12, std::nullopt},
      {"a card off the grid", 2, {20.3, 16.7, 110.1, 80.4}, 12, std::nullopt},
      {"a card at 1x", 1, {20.5, 16.25, 110, 80}, 9, std::nullopt},
      {"a capsule", 2, {20.1, 30, 120, 40}, 20, std::nullopt},
      {"a card cut by a clip", 2, {20.3, 16.7, 110.1, 80.4}, 12, Rect{0, 0, 90, 60}},
  };
  for (const Hole& h : holes) {
    for (const double moved : {0.0, 8.0, 16.0}) {
      SCOPED_TRACE(h.name + ", moved by " + std::to_string(moved));
      const Path path = Path::continuousRoundedRect(h.card.offset(moved, 0), h.radius);
      CairoCanvas kept({160, 120}, h.scale), own({160, 120}, h.scale);
      background(kept);
      background(own);
      if (h.clip) kept.clip(Path::rect(*h.clip), FillRule::NonZero);
      kept.beginLayer({1, BlendMode::DestinationOut, 0, std::nullopt, std::nullopt, true});
      kept.fill(path, RGBA::black(1), FillRule::NonZero);
      kept.endLayer();
      byCairo(own, path, [&](cairo_t* cr) {
        if (h.clip) {
          cairo_new_path(cr);
          cairo_rectangle(cr, h.clip->minX(), h.clip->minY(), h.clip->width, h.clip->height);
          cairo_clip(cr);
          setCairoPath(cr, path);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_fill(cr);
      });
      EXPECT_EQ(largestDifference(kept, own), 0);
    }
  }
}

// How a card's outline is drawn over the background: its line, or its hole.
void drawCard(CairoCanvas& c, const Path& path, bool erased, double width) {
  background(c);
  if (!erased) {
    c.stroke(path, kLine, StrokeStyle::ofWidth(width));
    return;
  }
  c.beginLayer({1, BlendMode::DestinationOut, 0, std::nullopt, std::nullopt, true});
  c.fill(path, RGBA::black(1), FillRule::NonZero);
  c.endLayer();
}

// How many pixels of rows `first`..`first + count` of a picture like `like`
// the outline covers at all, by Cairo's own rasterizer.
int inkedPixels(const CairoCanvas& like, const Path& path, bool erased, double width, int first, int count) {
  cairo_surface_t* ink = cairo_image_surface_create(CAIRO_FORMAT_A8, like.pixelWidth(), like.pixelHeight());
  cairo_t* cr = cairo_create(ink);
  cairo_scale(cr, like.scale(), like.scale());
  setCairoPath(cr, path);
  if (erased) {
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(ink);
  const int stride = cairo_image_surface_get_stride(ink);
  const unsigned char* rows = cairo_image_surface_get_data(ink) + static_cast<std::ptrdiff_t>(first) * stride;
  int inked = 0;
  for (int y = 0; y < count; ++y)
    inked += static_cast<int>(std::count_if(rows + static_cast<std::ptrdiff_t>(y) * stride,
                                            rows + static_cast<std::ptrdiff_t>(y) * stride + like.pixelWidth(),
                                            [](unsigned char a) { return a != 0; }));
  cairo_surface_destroy(ink);
  return inked;
}

// A picture drawn a band of rows at a time makes only each band's rows of
// a large outline's coverage, and gives the pixels of the whole picture;
// the whole drawn after the bands paints from the rows they made.
TEST(OutlineCoverage, ABandMakesOnlyItsRowsAndBandsGiveTheWhole) {
  struct Case {
    std::string name;
    double scale;
    Rect card;
    double radius;
    bool erased;
    double width;
    int bandRows;
  };
  const Case cases[] = {
      {"a hairline at 2x in bands of 16 rows", 2, {10.25, 6.25, 140.5, 104.5}, 12, false, 0.5, 16},
      {"a hairline at 2x off the grid in bands of 7 rows", 2, {10.3, 6.7, 139.9, 103.6}, 12, false, 0.5, 7},
      {"a hairline at 1x in bands of 5 rows", 1, {10.5, 6.5, 140, 104}, 9, false, 0.5, 5},
      {"a wide line at 2x in bands of 24 rows", 2, {12.1, 8.4, 135, 100}, 20, false, 3, 24},
      {"a hole at 2x in bands of 16 rows", 2, {10.3, 6.7, 139.9, 103.6}, 12, true, 0, 16},
      {"a capsule's hole at 1x in bands of 3 rows", 1, {10.1, 30.2, 140, 50}, 25, true, 0, 3},
  };
  const Size size{160, 120};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Path path = Path::continuousRoundedRect(c.card, c.radius);
    OutlineCoverage::kept().clear();
    CairoCanvas whole(size, c.scale);
    drawCard(whole, path, c.erased, c.width);
    const int rows = whole.pixelHeight();
    const int stride = cairo_image_surface_get_stride(whole.surface());
    OutlineCoverage::kept().clear();
    bool checked = false;
    for (int first = 0; first < rows; first += c.bandRows) {
      const int count = std::min(c.bandRows, rows - first);
      std::optional<CairoCanvas> band;
      band.emplace(size, c.scale, CairoCanvas::Rows{first, count});
      drawCard(*band, path, c.erased, c.width);
      if (!checked) {
        // The first band the outline reaches holds ink in its own rows only:
        // no more inked bytes than the outline has in them.
        int inked = 0;
        for (KeptCoverage::Loose& piece : OutlineCoverage::kept().loosen(OutlineCoverage::carried))
          inked += static_cast<int>(std::count_if(piece.pixels.data(), piece.pixels.data() + piece.pixels.size(),
                                                  [](unsigned char a) { return a != 0; }));
        checked = inked > 0;
        EXPECT_LE(inked, inkedPixels(whole, path, c.erased, c.width, first, count));
        // Drawn again with nothing kept, as it was.
        band.emplace(size, c.scale, CairoCanvas::Rows{first, count});
        drawCard(*band, path, c.erased, c.width);
      }
      cairo_surface_flush(band->surface());
      ASSERT_EQ(cairo_image_surface_get_stride(band->surface()), stride);
      EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(band->surface()),
                            cairo_image_surface_get_data(whole.surface()) + static_cast<std::ptrdiff_t>(first) * stride,
                            static_cast<std::size_t>(count) * stride),
                0)
          << "rows " << first << " to " << first + count;
    }
    EXPECT_TRUE(checked);
    const auto hits = OutlineCoverage::kept().hits();
    CairoCanvas again(size, c.scale);
    drawCard(again, path, c.erased, c.width);
    EXPECT_GT(OutlineCoverage::kept().hits(), hits);
    EXPECT_EQ(largestDifference(again, whole), 0);
  }
}

// Outlines whose kept boxes lie in different ways: painted from what is
// kept, here and after being handed over as bare pixels, they give the
// pixels Cairo draws for them.
TEST(OutlineCoverage, PaintedFromItsKeptBoxesAnOutlineGivesCairosOwnPixels) {
  struct Outline {
    std::string name;
    Path path;
    bool erased;
    StrokeStyle style;
    std::optional<Rect> clip;
  };
  StrokeStyle dashed = StrokeStyle::ofWidth(1.5);
  dashed.dash = {3, 2};
  const Outline outlines[] = {
      {"a thin line round a card", Path::continuousRoundedRect({20.3, 15.6, 110.2, 80.1}, 12), false,
       StrokeStyle::ofWidth(0.5), std::nullopt},
      {"a filled circle's hole", Path::ellipse({30.4, 20.2, 70.5, 70.5}), true, {}, std::nullopt},
      {"a small circle's line, kept in one box", Path::ellipse({60.2, 40.7, 12, 12}), false, StrokeStyle::ofWidth(1),
       std::nullopt},
      {"a dashed line in many boxes", Path::continuousRoundedRect({10.2, 10.4, 130, 95}, 20), false, dashed,
       std::nullopt},
      {"a line past the picture's edge", Path::continuousRoundedRect({90.3, 60.6, 110, 90}, 14), false,
       StrokeStyle::ofWidth(0.5), std::nullopt},
      {"a hole past the picture's edge", Path::continuousRoundedRect({-30.3, 70.6, 120, 90}, 14), true, {},
       std::nullopt},
      {"a line under a clip across it", Path::continuousRoundedRect({20.3, 15.6, 110.2, 80.1}, 12), false,
       StrokeStyle::ofWidth(0.5), Rect{0, 0, 90, 60}},
  };
  for (const Outline& o : outlines) {
    SCOPED_TRACE(o.name);
    CairoCanvas own({160, 120}, 2);
    background(own);
    byCairo(own, o.path, [&](cairo_t* cr) {
      if (o.clip) {
        cairo_new_path(cr);
        cairo_rectangle(cr, o.clip->minX(), o.clip->minY(), o.clip->width, o.clip->height);
        cairo_clip(cr);
        setCairoPath(cr, o.path);
      }
      if (o.erased) {
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_fill(cr);
        return;
      }
      cairo_set_source_rgba(cr, kLine.red, kLine.green, kLine.blue, kLine.alpha);
      cairo_set_line_width(cr, o.style.width);
      cairo_set_dash(cr, o.style.dash.data(), static_cast<int>(o.style.dash.size()), 0);
      cairo_stroke(cr);
    });
    const auto drawKept = [&] {
      CairoCanvas kept({160, 120}, 2);
      background(kept);
      if (o.clip) kept.clip(Path::rect(*o.clip), FillRule::NonZero);
      if (o.erased) {
        kept.beginLayer({1, BlendMode::DestinationOut, 0, std::nullopt, std::nullopt, true});
        kept.fill(o.path, RGBA::black(1), FillRule::NonZero);
        kept.endLayer();
      } else {
        kept.stroke(o.path, kLine, o.style);
      }
      EXPECT_EQ(largestDifference(kept, own), 0);
    };
    OutlineCoverage::kept().clear();
    drawKept();
    const auto hits = OutlineCoverage::kept().hits();
    drawKept();
    EXPECT_GT(OutlineCoverage::kept().hits(), hits);
    OutlineCoverage::kept().keepLoose(OutlineCoverage::kept().loosen(OutlineCoverage::carried));
    ASSERT_GT(OutlineCoverage::kept().keptBytes(), 0u);
    const auto handedHits = OutlineCoverage::kept().hits();
    drawKept();
    EXPECT_GT(OutlineCoverage::kept().hits(), handedHits);
  }
}

// A thin line round a large card, and the card's hole, keep a small part of
// the bytes of the box they span: the card they enclose holds nothing to
// blend.
TEST(OutlineCoverage, ALargeCardsLineAndHoleKeepFewBytes) {
  const Rect card{10.3, 10.6, 300, 80};
  const Path path = Path::continuousRoundedRect(card, 12);
  const std::size_t boxBytes = static_cast<std::size_t>(card.width * 2 * card.height * 2);
  for (const bool erased : {false, true}) {
    SCOPED_TRACE(erased ? "its hole" : "its line");
    OutlineCoverage::kept().clear();
    CairoCanvas c({320, 100}, 2);
    drawCard(c, path, erased, 0.5);
    const std::size_t kept = OutlineCoverage::kept().keptBytes();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, boxBytes / 10);
  }
}

// Every covered pixel lies in exactly one box, and a full box holds only
// wholly covered pixels.
TEST(OutlineCoverage, BoxesHoldEveryCoveredPixelOnce) {
  const struct {
    std::string name;
    bool stroked;
  } shapes[] = {{"a card's line", true}, {"a card's fill", false}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.name);
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, 240, 180);
    cairo_t* cr = cairo_create(coverage);
    setCairoPath(cr, Path::continuousRoundedRect({10.3, 12.6, 200.2, 140.5}, 24));
    if (s.stroked) {
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    const auto boxes = OutlineCoverage::boxesOf(coverage);
    const int stride = cairo_image_surface_get_stride(coverage);
    const unsigned char* data = cairo_image_surface_get_data(coverage);
    std::size_t boxed = 0, blended = 0;
    bool anyFull = false;
    for (const auto& b : boxes) {
      boxed += static_cast<std::size_t>((b.x1 - b.x0) * (b.y1 - b.y0));
      if (!b.full) blended += static_cast<std::size_t>((b.x1 - b.x0) * (b.y1 - b.y0));
      anyFull = anyFull || b.full;
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
          if (b.full) {
            ASSERT_EQ(data[y * stride + x], 0xFF) << x << "," << y;
          }
    }
    for (int y = 0; y < 180; ++y) {
      for (int x = 0; x < 240; ++x) {
        if (!data[y * stride + x]) continue;
        int holding = 0;
        for (const auto& b : boxes) holding += x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
        ASSERT_EQ(holding, 1) << x << "," << y;
      }
    }
    // A line's boxes leave out most of the card it runs round, and a fill
    // blends little more than its rim and corners: the top and bottom
    // between the corners are split along their columns.
    if (s.stroked) {
      EXPECT_LT(boxed, std::size_t{240 * 180 / 8});
    }
    EXPECT_LT(blended, std::size_t{240 * 180 / 8}) << boxes.size() << " boxes";
    EXPECT_EQ(anyFull, !s.stroked);
    cairo_surface_destroy(coverage);
  }
}

}  // namespace
}  // namespace outline_coverage_test
}  // namespace tavilune::ui
