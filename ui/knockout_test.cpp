/*
 * Checks that leaving out pixels which a later erase would clear changes nothing in the finished
 * picture. Trees of blurred shadows with holes cut by DestinationOut are drawn through a canvas
 * that can drop the knockouts, the erases or both, and the raw pixels are compared. One test
 * demands equal bytes with and without knockouts, one drops the erases to reveal what was left
 * unpainted, and the last moves a hole over a kept picture and compares it with one drawn whole.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/kept_picture.h"
#include "ui/render.h"

namespace tavilune::ui {
namespace knockout_test {
namespace {

// Draws on a Cairo canvas, optionally without its knockouts or without the
// erases that cut holes, to compare what leaving pixels out changes.
class Passing final : public Canvas {
 public:
  Passing(CairoCanvas& to, bool knockouts, bool erases) : to_(to), knockouts_(knockouts), erases_(erases) {}
  void save() override { to_.save(); }
  void restore() override { to_.restore(); }
  void concat(const Affine& t) override { to_.concat(t); }
  void clip(const Path& path, FillRule rule) override { to_.clip(path, rule); }
  std::optional<Rect> visibleBounds() const override { return to_.visibleBounds(); }
  void fill(const Path& path, const Paint& paint, FillRule rule) override {
    if (!skipping_) to_.fill(path, paint, rule);
  }
  void stroke(const Path& path, const RGBA& color, const StrokeStyle& style) override {
    if (!skipping_) to_.stroke(path, color, style);
  }
  void text(const AttributedText& text, Point origin, std::optional<double> width, std::optional<int> lineLimit,
            const RGBA& foreground, const TextLines& lines) override {
    if (!skipping_) to_.text(text, origin, width, lineLimit, foreground, lines);
  }
  void image(const Image& image, const Rect& dest, const RGBA& tint) override {
    if (!skipping_) to_.image(image, dest, tint);
  }
  void beginLayer(const LayerStyle& style) override {
    // Once a layer is skipped, layers nested in it are counted too, so that its own endLayer is
    // told from theirs. An erasing layer with one layer inside takes the count through 1, 2, 1, 0,
    // and neither pair reaches the real canvas.
    if (skipping_ || (!erases_ && style.blend == BlendMode::DestinationOut)) {
      ++skipping_;
      return;
    }
    to_.beginLayer(style);
  }
  void beginMask() override {
    if (!skipping_) to_.beginMask();
  }
  void endLayer() override {
    if (skipping_) {
      --skipping_;
      return;
    }
    to_.endLayer();
  }
  void blurredFill(const Path& path, FillRule rule, const RGBA& color, double radius, const Rect& bounds) override {
    if (!skipping_) to_.blurredFill(path, rule, color, radius, bounds);
  }
  void blurredStroke(const Path& path, const RGBA& color, const StrokeStyle& style, double radius,
                     const Rect& bounds) override {
    if (!skipping_) to_.blurredStroke(path, color, style, radius, bounds);
  }
  void beginKnockout(const std::vector<Path>& holes) override {
    // Begin and end test the same fixed flag and not the skip count, so the pairs reaching the
    // canvas stay balanced.
    if (knockouts_) to_.beginKnockout(holes);
  }
  void endKnockout() override {
    if (knockouts_) to_.endKnockout();
  }
  void beginShadow(const ShadowStyle& style) override { to_.beginShadow(style); }
  void endShadow() override { to_.endShadow(); }

 private:
  CairoCanvas& to_;
  bool knockouts_, erases_;
  int skipping_ = 0;
};

// One piece of a shadow panel: its blurred layers beneath, its shape cut out.
struct Piece {
  Shape shape;
  Rect frame;
  double blur;    // of the wider layer
  double spread;  // of the wider layer
  double opacity = 1;
};

struct Case {
  std::string name;
  std::vector<Piece> pieces;
  bool ground = false;  // drawn over a picture already drawn into
};

constexpr Size kSize{320, 200};

// The shadows are painted first and the holes erase them afterwards. The compositing group
// confines the erase to the shadows, so a ground beneath shows through the hole instead of being
// cut as well.
Node panel(const Case& k) {
  std::vector<Node> shadows, holes;
  for (const Piece& p : k.pieces) {
    // A negative inset grows the shape by the spread, and the wider layer falls by half its blur:
    // blur 6 and spread 1 give a shape one larger on each side, 3 lower.
    const Node layers = ZStack({Fill(p.shape, RGBA::black(0.25)).blur(2).offset(0, 1),
                                Fill(p.shape.inset(-p.spread), RGBA::black(0.3)).blur(p.blur).offset(0, p.blur / 2)});
    shadows.push_back(layers.frame(p.frame.width, p.frame.height).offset(p.frame.x, p.frame.y).opacity(p.opacity));
    holes.push_back(Fill(p.shape, RGBA::black(1)).frame(p.frame.width, p.frame.height).offset(p.frame.x, p.frame.y));
  }
  const Node cut = ZStack({ZStack(std::move(shadows), Alignment::topLeading()),
                           ZStack(std::move(holes), Alignment::topLeading()).blendMode(BlendMode::DestinationOut)},
                          Alignment::topLeading())
                       .compositingGroup();
  const Node sized = cut.frame(kSize.width, kSize.height, Alignment::topLeading());
  if (!k.ground) return sized;
  return ZStack({Fill(Shape::rectangle(), RGBA(200, 210, 230, 1)).frame(kSize.width, kSize.height), sized},
                Alignment::topLeading());
}

std::string pixelsOf(const CairoCanvas& canvas) {
  cairo_surface_t* s = canvas.surface();
  // Cairo may hold back drawing, so the surface is flushed before its memory is read. The copy
  // takes whole rows with their stride, which is comparable only between canvases of one size and
  // scale.
  cairo_surface_flush(s);
  const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
  return std::string(data, static_cast<std::size_t>(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)));
}

std::string drawn(const LaidOut& tree, double scale, bool knockouts, bool erases = true) {
  CairoCanvas canvas(kSize, scale);
  Passing passing(canvas, knockouts, erases);
  draw(tree, passing);
  return pixelsOf(canvas);
}

const std::vector<Case>& cases() {
  // The cases vary what could upset the edge of a hole: curved corners, places off the pixel grid,
  // blur far beyond the shape, and a hole that also cuts a neighbour's shadow.
  static const std::vector<Case> all{
      {"rounded rectangle", {{Shape::roundedRectangle(12), {40, 40, 200, 70}, 6, 1}}},
      {"capsule", {{Shape::capsule(), {30, 60, 240, 44}, 8, 2}}},
      {"hole at a fractional place", {{Shape::roundedRectangle(7.5), {21.3, 37.65, 170.45, 51.2}, 5, 0.5}}},
      {"shadow wider than its hole", {{Shape::roundedRectangle(10), {60, 50, 180, 60}, 36, 10}}},
      {"shadow under another's hole",
       {{Shape::roundedRectangle(9), {30, 30, 150, 50}, 14, 3, 0.7}, {Shape::capsule(), {70.5, 62.25, 200, 48}, 10, 2}}},
      {"over a drawn ground", {{Shape::roundedRectangle(12), {40.5, 40.5, 200, 70}, 6, 1}}, true},
  };
  return all;
}

TEST(KnockoutTest, LeavingOutErasedPixelsKeepsEveryByte) {
  const FakeTextMeasurer measurer;
  for (const Case& k : cases()) {
    for (const double scale : {1.0, 2.0}) {
      SCOPED_TRACE(k.name + " at " + std::to_string(scale));
      const LaidOut tree = layout(panel(k), {}, kSize, measurer);
      // Drawn without first, so the coverages are kept when it is drawn with.
      const std::string whole = drawn(tree, scale, false);
      EXPECT_TRUE(drawn(tree, scale, true) == whole);
      // Drawn a second time so that anything kept by the first drawing is put to use and must give
      // the same bytes.
      EXPECT_TRUE(drawn(tree, scale, true) == whole);
    }
  }
}

TEST(KnockoutTest, WhatTheHolesEraseIsNotPainted) {
  // Without the erases, the pixels left out show as never painted.
  const FakeTextMeasurer measurer;
  const Case& k = cases()[0];
  const LaidOut tree = layout(panel(k), {}, kSize, measurer);
  const std::string full = drawn(tree, 2, false, false);
  // This drawing is thrown away; the one examined is the repeat.
  drawn(tree, 2, true, false);
  const std::string left = drawn(tree, 2, true, false);
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(kSize.width * 2));
  auto alphaAt = [stride](const std::string& pixels, double x, double y) {
    // ARGB32 pixels are native 32-bit words, so on a little-endian machine alpha is the fourth
    // byte. At scale 2 the point (140, 75) is row 150, column 280, with a stride of 2560: byte 150
    // * 2560 + 280 * 4 + 3 = 385123.
    const std::size_t at = static_cast<std::size_t>(static_cast<int>(y * 2) * stride + static_cast<int>(x * 2) * 4 + 3);
    return static_cast<unsigned char>(pixels[at]);
  };
  // The hole's middle and a point of its cross near a corner's curve.
  for (const Point p : {Point{140, 75}, Point{45, 75}, Point{140, 41}}) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_GT(alphaAt(full, p.x, p.y), 0);
    EXPECT_EQ(alphaAt(left, p.x, p.y), 0);
  }
  // A corner's curve is painted, and the shadow outside the hole.
  EXPECT_EQ(alphaAt(left, 41, 41), alphaAt(full, 41, 41));
  // The hole ends at y = 40 + 70 = 110, so 115 lies in the shadow just below it.
  EXPECT_EQ(alphaAt(left, 140, 115), alphaAt(full, 140, 115));
}

// A shadow that stays while the hole cut in it moves, in a stack of the
// window's own rather than a group.
Node movingHole(double holeX) {
  const Shape shape = Shape::roundedRectangle(10);
  const Node shadow = Fill(shape, RGBA::black(0.4)).blur(8).frame(180, 60).offset(60, 60);
  const Node hole = Fill(shape, RGBA::black(1)).frame(180, 60).offset(holeX, 60);
  // Without a compositing group the erase acts on whatever the canvas already holds.
  return ZStack({shadow, ZStack({hole}).blendMode(BlendMode::DestinationOut)}, Alignment::topLeading())
      .frame(kSize.width, kSize.height, Alignment::topLeading());
}

TEST(KnockoutTest, AMovedHoleIsDrawnAgainWhereItWas) {
  const FakeTextMeasurer measurer;
  KeptPicture kept{std::make_shared<CanvasText>()};
  auto drawingAt = [&measurer](double holeX) {
    auto tree = std::make_shared<LaidOut>(layout(movingHole(holeX), {}, kSize, measurer));
    // The closure shares ownership of the tree, which therefore lives as long as the drawing may
    // be called.
    return [tree](Canvas& c) { draw(*tree, c); };
  };
  kept.draw(kSize, 2, drawingAt(60));
  // From 60 the hole moves by whole points, then by half a point, which is one pixel at scale 2,
  // and then back to where it began.
  for (const double holeX : {90.0, 90.5, 60.0}) {
    SCOPED_TRACE(holeX);
    const auto picture = kept.draw(kSize, 2, drawingAt(holeX));
    // Drawn again in part, not whole.
    EXPECT_GT(kept.redrawnPixels(), 0);
    // The whole picture at scale 2 is 320 * 200 * 4 = 256000 pixels.
    EXPECT_LT(kept.redrawnPixels(), static_cast<long long>(kSize.width * kSize.height * 4));
    CairoCanvas whole(kSize, 2);
    drawingAt(holeX)(whole);
    EXPECT_TRUE(pixelsOf(*picture) == pixelsOf(whole));
  }
}

}  // namespace
}  // namespace knockout_test
}  // namespace tavilune::ui
