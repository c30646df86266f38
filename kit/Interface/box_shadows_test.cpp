/*
 * Checks layered shadows and edge bands in two ways: a recording canvas lists the drawing
 * operations for exact geometry, and a Cairo canvas gives back blended pixels. Both lay a 60 × 20
 * view out in the middle of a 100 × 40 area, so its outline starts at (20, 10). The Cairo canvas
 * has a scale of 2, so pixel (100, 40) is the point (50, 20), the centre of the shape.
 */
#include "kit/Interface/box_shadows.h"

#include <gtest/gtest.h>

#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace box_shadows_test {
namespace {

using Op = ui::RecordingCanvas::Op;

ui::RecordingCanvas record(const ui::Node& n, ui::Size size = {100, 40}) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(n, {}, size, m), c);
  return c;
}

std::unique_ptr<ui::CairoCanvas> render(const ui::Node& n, ui::Size size = {100, 40}) {
  ui::FakeTextMeasurer m;
  auto c = std::make_unique<ui::CairoCanvas>(size, 2);
  ui::draw(ui::layout(n, {}, size, m), *c);
  return c;
}

const ui::Shape kShape = ui::Shape::roundedRectangle(8);

TEST(BoxShadows, NothingOrOnlyTheHairline) {
  const auto none = record(ui::view(BoxShadows{kShape, {}, std::nullopt, false}).frame(60, 20));
  EXPECT_TRUE(none.entries(Op::Fill).empty());
  EXPECT_TRUE(none.entries(Op::Stroke).empty());
  const auto lined = record(ui::view(BoxShadows{kShape, {}, RGBA(0, 0, 0, 0.5), false}).frame(60, 20));
  EXPECT_TRUE(lined.entries(Op::Fill).empty());
  const auto strokes = lined.entries(Op::Stroke);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].stroke.width, 0.5);
  // Centred a quarter point outside the 60 × 20 outline at (20, 10).
  EXPECT_NEAR(strokes[0].bounds.minX(), 20 - 0.25, 1e-9);
  // The stroked path is the outline grown by half the hairline on each side: 60 + 2 × 0.25 = 60.5.
  EXPECT_NEAR(strokes[0].bounds.width, 60.5, 1e-9);
}

TEST(BoxShadows, LayersAreGrownBlurredAndMoved) {
  const auto rec = record(ui::view(BoxShadows{kShape,
                                              {ShadowLayer(0, 3, 12, RGBA(0, 0, 0, 0.3), -1),
                                               ShadowLayer(2, 0, 0, RGBA(0, 0, 0, 0.2), 2)},
                                              std::nullopt, false})
                              .frame(60, 20));
  const auto layers = rec.entries(Op::BeginLayer);
  ASSERT_EQ(layers.size(), 1u);  // the sharp layer needs no blur
  // The body hands on half the layer's blur: 12 becomes a radius of 6.
  EXPECT_EQ(layers[0].layer.blurRadius, 6);
  const auto fills = rec.entries(Op::Fill);
  ASSERT_EQ(fills.size(), 2u);
  // Fills are recorded in drawing order, so the first layer in the list is the lowest.
  EXPECT_EQ(fills[0].bounds, (ui::Rect{21, 14, 58, 18}));  // shrunk by 1, moved down 3
  EXPECT_EQ(fills[1].bounds, (ui::Rect{20, 8, 64, 24}));   // grown by 2, moved right 2
}

TEST(BoxShadows, PunchedErasesInsideButKeepsTheLine) {
  // Half clear on purpose: a shadow left inside the shape would show through and raise the alpha
  // above 0.5.
  const ui::Node face = ui::Fill(kShape, RGBA(255, 255, 255, 0.5)).frame(60, 20);
  const ui::Node shadows =
      ui::view(BoxShadows{kShape, {ShadowLayer(0, 0, 8, RGBA(255, 0, 0, 1), 4)}, RGBA(0, 0, 255, 1), true}).frame(60, 20);
  const auto c = render(ui::ZStack({shadows, face}));
  const RGBA inside = c->pixel(100, 40);
  EXPECT_NEAR(inside.alpha, 0.5, 0.01);  // only the half-clear face: no shadow colour through it
  EXPECT_NEAR(inside.green, 1, 0.01);
  // The spread of 4 puts the shadow's unblurred edge at 10 − 4 = 6 points; row 13 starts at 6.5,
  // just within it.
  EXPECT_GT(c->pixel(100, 13).red, 0.5);   // above the outline the red shadow shows
  EXPECT_GT(c->pixel(100, 19).blue, 0.5);  // the blue hairline just outside the top edge
  // The control without punching: the same shadow does fill the centre.
  const auto unpunched = render(ui::view(BoxShadows{kShape, {ShadowLayer(0, 0, 8, RGBA(255, 0, 0, 1), 4)}, std::nullopt, false}).frame(60, 20));
  EXPECT_GT(unpunched->pixel(100, 40).alpha, 0.9);
}

TEST(EdgeBand, CrescentAlongTheTopOrBottom) {
  auto band = [](double offset, RGBA color) {
    return render(ui::view(EdgeBand{ui::Shape::roundedRectangle(8), offset}).foregroundColor(color).frame(60, 20));
  };
  const RGBA red = RGBA(255, 0, 0, 1);
  // Half a point is one pixel row at scale 2, so the band covers row 20 alone at this column.
  const auto top = band(0.5, red);
  EXPECT_GT(top->pixel(100, 20).alpha, 0.9);   // the top row of the outline at (20, 10) × 2
  EXPECT_EQ(top->pixel(100, 40).alpha, 0);      // the middle is erased
  EXPECT_EQ(top->pixel(100, 59).alpha, 0);      // nothing along the bottom
  const auto bottom = band(-0.5, red);
  EXPECT_GT(bottom->pixel(100, 59).alpha, 0.9);
  EXPECT_EQ(bottom->pixel(100, 20).alpha, 0);
  // With offset 0 the two outlines coincide, and the even-odd fill of both leaves nothing.
  const auto none = band(0, red);
  const auto clear = band(0.5, RGBA::clear());
  for (int y = 0; y < 80; ++y) {
    EXPECT_EQ(none->pixel(100, y).alpha, 0);
    EXPECT_EQ(clear->pixel(100, y).alpha, 0);
  }
}

}  // namespace
}  // namespace box_shadows_test
}  // namespace tavilune::kit
