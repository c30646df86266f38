#include "ui/kept_drawing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/shape.h"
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

}  // namespace
}  // namespace kept_drawing_test
}  // namespace tavilune::ui
