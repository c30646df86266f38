#include <gtest/gtest.h>

#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/render.h"

namespace tavilune::ui {
namespace shadow_test {
namespace {

TEST(Shadow, TheContentsAlphaTintedOffsetAndBehind) {
  FakeTextMeasurer m;
  CairoCanvas canvas({30, 30}, 1);
  // A square whose left half is transparent: only the opaque half casts.
  const Node square = HStack({Fill(Shape::rectangle(), RGBA::clear()).frame(5, 10),
                              Fill(Shape::rectangle(), RGBA::unit(0, 0, 1, 1)).frame(5, 10)},
                             0)
                          .shadow(RGBA::unit(1, 0, 0, 1), 0, 5, 5)
                          .frame(30, 30, Alignment::topLeading());
  draw(layout(square, {}, {30, 30}, m), canvas);
  EXPECT_EQ(canvas.pixel(7, 7), RGBA::unit(0, 0, 1, 1));    // the content over its shadow
  EXPECT_EQ(canvas.pixel(12, 12), RGBA::unit(1, 0, 0, 1));  // the shadow of the opaque half
  EXPECT_EQ(canvas.pixel(2, 2).alpha, 0);                   // the transparent half casts nothing
  EXPECT_EQ(canvas.pixel(6, 12), RGBA::clear());            // nor does its offset copy
}

TEST(Shadow, BlurredByTheOneRule) {
  FakeTextMeasurer m;
  CairoCanvas canvas({40, 40}, 1);
  draw(layout(Fill(Shape::rectangle(), RGBA::black(1)).frame(10, 10).shadow(RGBA::black(1), 3, 0, 10).frame(40, 40),
              {}, {40, 40}, m),
       canvas);
  // Soft at the shadow's lower edge, outside the content.
  const double edge = canvas.pixel(20, 35).alpha;
  EXPECT_GT(edge, 0.1);
  EXPECT_LT(edge, 0.9);
}

TEST(Shadow, ContentWithNoInkCastsNothing) {
  FakeTextMeasurer m;
  const Node ground = Fill(Shape::rectangle(), RGBA::unit(0, 0.5, 0, 1)).frame(40, 40);
  CairoCanvas alone({40, 40}, 2), shaded({40, 40}, 2);
  draw(layout(ground, {}, {40, 40}, m), alone);
  // Too faint to leave a mark at eight bits a channel, stacked as the glass's plate is.
  const Node faint = Fill(Shape::roundedRectangle(4), RGBA::black(0.001))
                         .shadow(RGBA::black(1), 1, 0, 1)
                         .shadow(RGBA::black(1), 7, 0, 6)
                         .frame(20, 20);
  draw(layout(ZStack({ground, faint}), {}, {40, 40}, m), shaded);
  EXPECT_EQ(shaded.pngBytes(), alone.pngBytes());
  // A faint mark that shows still casts its shadow.
  CairoCanvas marked({40, 40}, 2);
  draw(layout(ZStack({ground, Fill(Shape::rectangle(), RGBA::black(0.05)).frame(20, 20).shadow(RGBA::black(1), 2, 0, 8)}),
              {}, {40, 40}, m),
       marked);
  EXPECT_NE(marked.pixel(40, 66), alone.pixel(40, 66));
}

}  // namespace
}  // namespace shadow_test
}  // namespace tavilune::ui
