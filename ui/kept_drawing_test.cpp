#include "ui/kept_drawing.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/cairo_path.h"
#include "ui/image.h"
#include "ui/shape.h"
#include "ui/text.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_drawing_test {
namespace {

using testing::largestDifference;

// A gradient and a translucent slanted band under a rounded edge of their
// own: the edge's soft pixels show any fault of place, scale or clipping.
struct Backdrop {
  Size size{60, 30};
  double radius = 8;
  void draw(Canvas& c) const {
    const Rect r{0, 0, size.width, size.height};
    c.clip(Shape::roundedRectangle(radius).path(r), FillRule::NonZero);
    c.fill(Path::rect(r), LinearGradient{{{RGBA(20, 60, 200, 1), 0}, {RGBA(200, 80, 20, 1), 1}}, {0, 0}, {1, 1}},
           FillRule::NonZero);
    Path band;
    band.moveTo({10, 0});
    band.lineTo({30, 0});
    band.lineTo({20, size.height});
    band.lineTo({0, size.height});
    band.close();
    c.fill(band, RGBA(255, 255, 255, 0.5), FillRule::NonZero);
  }
};

struct Place {
  std::string name;
  double scale = 2;
  Point at{10, 6};
  Backdrop backdrop;
  std::optional<Rect> clip;  // a clip around the drawing, on whole pixels
  Affine transform = Affine::identity();
};

// The backdrop over a dark ground, painted from the kept pictures or
// (`fresh`) drawn fill by fill.
void drawAt(CairoCanvas& c, const Place& p, bool fresh) {
  c.fill(Path::rect({0, 0, 100, 60}), RGBA(30, 30, 30, 1), FillRule::NonZero);
  if (p.clip) c.clip(Path::rect(*p.clip), FillRule::NonZero);
  c.concat(p.transform);
  c.concat(Affine::translation(p.at.x, p.at.y));
  const Rect bounds{0, 0, p.backdrop.size.width, p.backdrop.size.height};
  const auto drawing = [&p](Canvas& k) { p.backdrop.draw(k); };
  if (fresh)
    c.Canvas::keptDrawing("backdrop", bounds, drawing);
  else
    c.keptDrawing("backdrop", bounds, drawing);
}

Place changed(const std::string& name, void (*change)(Place&)) {
  Place p;
  p.name = name;
  change(p);
  return p;
}

// Each place is drawn after the first one under the same key: a picture is
// painted again only where it lands on the same pixels at the same size and
// scale; anywhere else a new one is made. Both give what the fills give.
TEST(KeptDrawing, PaintsWhatItsFillsPaintWhereverItLands) {
  const Place first;
  const struct {
    Place place;
    bool kept;
  } cases[] = {
      {changed("the same", [](Place&) {}), true},
      {changed("moved by whole pixels", [](Place& p) { p.at = {13.5, 2}; }), true},
      {changed("moved by a quarter pixel", [](Place& p) { p.at = {10.125, 6}; }), false},
      {changed("at 1x", [](Place& p) { p.scale = 1; }), false},
      {changed("wider", [](Place& p) { p.backdrop.size.width = 64; }), false},
      {changed("cut by a clip", [](Place& p) { p.clip = Rect{0, 0, 40, 60}; }), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place.name);
    KeptCoverage& kept = keptDrawings();
    kept.clear();
    CairoCanvas warm({100, 60}, first.scale), drawn({100, 60}, c.place.scale), fresh({100, 60}, c.place.scale);
    drawAt(warm, first, false);
    const auto hits = kept.hits();
    drawAt(drawn, c.place, false);
    EXPECT_EQ(kept.hits() - hits, c.kept ? 1 : 0);
    drawAt(fresh, c.place, true);
    EXPECT_LE(largestDifference(drawn, fresh), 1);
  }
}

// Nothing is made for a drawing the clips hide, and a slanted drawing is not
// a picture moved by whole pixels: it is drawn as it comes.
TEST(KeptDrawing, HiddenOrSlantedDrawingsKeepNothing) {
  const Place cases[] = {
      changed("hidden", [](Place& p) { p.clip = Rect{80, 0, 20, 60}; }),
      changed("slanted", [](Place& p) { p.transform = Affine::rotation(0.1); }),
  };
  for (const Place& p : cases) {
    SCOPED_TRACE(p.name);
    KeptCoverage& kept = keptDrawings();
    kept.clear();
    CairoCanvas drawn({100, 60}, p.scale), fresh({100, 60}, p.scale);
    drawAt(drawn, p, false);
    EXPECT_EQ(kept.keptBytes(), 0u);
    drawAt(fresh, p, true);
    EXPECT_LE(largestDifference(drawn, fresh), 1);
  }
}

// A kept picture is copied where nothing was drawn yet this frame and
// blended elsewhere; the pixels are those of blending it over everything
// with Cairo under the same clip, whatever lies below and whatever the last
// frame left.
TEST(KeptDrawing, APictureCopiedWhereNothingLiesGivesThePixelsOfPaintingItOver) {
  const Rect bounds{0, 0, 40, 24};
  const auto card = [](Canvas& k) {
    k.fill(Path::continuousRoundedRect({0.5, 0.5, 39, 23}, 7), RGBA::unit(0.2, 0.4, 0.9, 0.6), FillRule::NonZero);
    k.fill(Path::ellipse({8.3, 4.6, 20, 14}), RGBA::unit(0.9, 0.8, 0.1, 1), FillRule::NonZero);
  };
  const auto ground = [](Canvas& c) {
    c.fill(Path::continuousRoundedRect({4.25, 10.5, 30, 30}, 6), RGBA::unit(0.9, 0.1, 0.1, 0.7), FillRule::NonZero);
  };
  const auto nothing = [](Canvas&) {};
  const struct {
    std::string name;
    std::function<void(Canvas&)> earlierFrame, under;
    std::optional<Path> clip;
    Point at;
  } cases[] = {
      {"onto nothing", nothing, nothing, std::nullopt, {10, 8}},
      {"partly over a card drawn before it", nothing, ground, std::nullopt, {10, 8}},
      {"over what the last frame left", ground, nothing, std::nullopt, {12, 14}},
      {"over both", [&card](Canvas& c) { c.keptDrawing("copied card", {0, 0, 40, 24}, card); }, ground, std::nullopt,
       {14, 16}},
      {"cut by a clip of whole pixels", ground, ground, Path::rect({0, 0, 30, 30}), {10, 8}},
      {"cut by a rounded clip", ground, ground, Path::roundedRect({0, 0, 30, 30}, 9), {10, 8}},
      {"cut by a clip off the pixel grid", nothing, ground, Path::rect({0, 0, 30.3, 30}), {10, 8}},
  };
  // A kept drawing, or an image of its pixels (a kept shadow) painted alike.
  for (const bool asImage : {false, true}) {
    for (const double scale : {1.0, 2.0}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (scale == 1 ? " at 1x" : " at 2x") + (asImage ? " as an image" : ""));
        keptDrawings().clear();
        CairoCanvas picture(bounds.size(), scale);
        card(picture);
        const Image image = Image::pixels(cairo_surface_reference(picture.surface()), scale);
        const Size size{70, 50};
        CairoCanvas copied(size, scale), over(size, scale);
        c.earlierFrame(copied);
        copied.clear();
        c.under(copied);
        copied.save();
        if (c.clip) copied.clip(*c.clip, FillRule::NonZero);
        copied.concat(Affine::translation(c.at.x, c.at.y));
        if (asImage)
          copied.image(image, bounds, RGBA());
        else
          copied.keptDrawing("copied card", bounds, card);
        copied.restore();
        // The same picture painted over with Cairo itself.
        c.under(over);
        cairo_t* cr = cairo_create(over.surface());
        cairo_scale(cr, scale, scale);
        if (c.clip) {
          setCairoPath(cr, *c.clip);
          cairo_clip(cr);
        }
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture.surface(), c.at.x * scale, c.at.y * scale);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(over.surface());
        EXPECT_EQ(largestDifference(copied, over), 0);
      }
    }
  }
}


// A card-like drawing whose paint reaches across any band: a shadow blurred
// well past its shape, a translucent layer, words and a kept piece inside.
void drawReachingAcross(Canvas& k) {
  k.beginShadow({RGBA::unit(0, 0, 0, 0.5), 6, {0, 3}, Rect{4, 4, 52, 28}});
  k.fill(Path::continuousRoundedRect({4, 4, 52, 28}, 8), RGBA::unit(0.95, 0.95, 0.97, 1), FillRule::NonZero);
  k.endShadow();
  k.beginLayer({0.6, BlendMode::Normal, 0, Rect{10, 14, 30, 12}});
  k.text(TextRun("Banded words", 11, FontWeight::Medium), {10, 14}, std::nullopt, std::nullopt,
         RGBA::unit(0.1, 0.1, 0.1, 1), {});
  k.endLayer();
  k.keptDrawing("dot inside", {44, 8, 8, 8}, [](Canvas& d) {
    d.fill(Path::ellipse({44.3, 8.2, 7.5, 7.5}), RGBA::unit(0.9, 0.3, 0.1, 1), FillRule::NonZero);
  });
}

// A first drawing spread over turns, a band of rows each, paints nothing
// until its last band is in, then the pixels of drawing it whole, from then
// on kept; a drawing of another key in between starts over.
TEST(KeptDrawing, DrawnInBandsGivesThePixelsOfDrawingItWhole) {
  const Rect bounds{0, 0, 60, 40};
  const Size size{70, 50};
  const Point at{5.25, 4.25};
  const auto drawInto = [&](CairoCanvas& c, const std::string& key) {
    c.save();
    c.concat(Affine::translation(at.x, at.y));
    c.keptDrawing(key, bounds, drawReachingAcross);
    c.restore();
  };
  const struct {
    std::string name;
    int rows;
    bool interrupted;
  } cases[] = {
      {"bands of 2 rows", 2, false},
      {"bands of 7 rows", 7, false},
      {"bands of 32 rows", 32, false},
      {"one band of all rows", 1000, false},
      {"another drawing between bands", 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keptDrawings().clear();
    CairoCanvas whole(size, 2);
    drawInto(whole, "whole card");
    // The piece inside is made again, whole, inside the first band.
    keptDrawings().clear();
    const int pictureRows = CairoCanvas::pixelsFor(bounds.height, 2) + 1;  // a half-pixel place adds a row
    int turns = 0;
    bool unfinished = true;
    CairoCanvas banded(size, 2);
    while (unfinished) {
      ASSERT_LE(turns, pictureRows);
      banded.clear();
      {
        const CairoCanvas::KeptInBands bands(c.rows);
        drawInto(banded, "banded card");
        unfinished = bands.leftUnfinished();
        if (c.interrupted && turns == 1) {
          CairoCanvas other(size, 2);
          drawInto(other, "another card");
        }
      }
      ++turns;
      if (unfinished) {
        EXPECT_EQ(largestDifference(banded, CairoCanvas(size, 2)), 0);
      }
    }
    const int bandsNeeded = (pictureRows + c.rows - 1) / c.rows;
    EXPECT_EQ(turns, c.interrupted ? bandsNeeded + 2 : bandsNeeded);
    EXPECT_EQ(largestDifference(banded, whole), 0);
    // Kept now: drawn again, with no bands open, it is found.
    const auto hits = keptDrawings().hits();
    CairoCanvas again(size, 2);
    drawInto(again, "banded card");
    EXPECT_EQ(keptDrawings().hits() - hits, 1);
    EXPECT_EQ(largestDifference(again, whole), 0);
  }
}

}  // namespace
}  // namespace kept_drawing_test
}  // namespace tavilune::ui
