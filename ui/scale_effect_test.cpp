#include <gtest/gtest.h>

#include "platform/virtual_clock.h"
#include "ui/cairo_canvas.h"
#include "ui/control.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/render.h"

namespace tavilune::ui {
namespace scale_effect_test {
namespace {

const RGBA kRed = RGBA::unit(1, 0, 0, 1);
const RGBA kBlue = RGBA::unit(0, 0, 1, 1);

// A red square grown by half about its centre beside a blue one, both
// 20 points, in a 60 × 40 room from its top-left corner.
Node besideABlueSquare(double scale, double opacity) {
  return HStack({Fill(Shape::rectangle(), kRed).frame(20, 20).scaleEffect(scale).opacity(opacity),
                 Fill(Shape::rectangle(), kBlue).frame(20, 20)},
                0, VAlign::Top)
      .padding(EdgeInsets{10, 10, 0, 0})
      .frame(60, 40, Alignment::topLeading());
}

TEST(ScaleEffect, DrawsAboutTheCentreAndLeavesTheLayoutAlone) {
  FakeTextMeasurer m;
  const LaidOut tree = layout(besideABlueSquare(1.5, 1), {}, {60, 40}, m);
  CairoCanvas canvas({60, 40}, 1);
  draw(tree, canvas);
  // The red square reaches 5 points beyond its 20 on every side…
  EXPECT_EQ(canvas.pixel(6, 6), kRed);
  EXPECT_EQ(canvas.pixel(6, 33), kRed);
  EXPECT_EQ(canvas.pixel(4, 4), RGBA::clear());
  EXPECT_EQ(canvas.pixel(6, 36), RGBA::clear());
  // …while the blue one keeps its place, over the red that spills onto it.
  EXPECT_EQ(canvas.pixel(31, 12), kBlue);
  EXPECT_EQ(canvas.pixel(51, 12), RGBA::clear());
}

TEST(ScaleEffect, ALayerAroundItReachesAsFarAsItIsDrawn) {
  FakeTextMeasurer m;
  CairoCanvas canvas({60, 40}, 1);
  draw(layout(besideABlueSquare(1.5, 0.5), {}, {60, 40}, m), canvas);
  // The translucent layer holds the whole scaled square, not only its frame.
  EXPECT_NEAR(canvas.pixel(6, 33).alpha, 0.5, 0.01);
  EXPECT_NEAR(canvas.pixel(6, 6).alpha, 0.5, 0.01);
}

TEST(ScaleEffect, AControlIsHitWhereItIsDrawn) {
  FakeTextMeasurer m;
  const auto button = [](double scale) {
    return Button([] {}, [](const ControlState&) { return Fill(Shape::rectangle(), kRed); })
        .frame(20, 20)
        .scaleEffect(scale)
        .padding(EdgeInsets{20, 20, 0, 0})
        .frame(80, 80, Alignment::topLeading());
  };
  const LaidOut grown = layout(button(2), {}, {80, 80}, m);
  const LaidOut shrunk = layout(button(0.5), {}, {80, 80}, m);
  struct Case {
    Point at;
    bool hitsGrown;
    bool hitsShrunk;
  };
  const Case cases[] = {{{30, 30}, true, true},  // the centre
                        {{12, 12}, true, false},  // outside the frame, inside the grown square
                        {{22, 22}, true, false},  // inside the frame, outside the shrunk square
                        {{52, 30}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(hitTest(grown, c.at) != nullptr, c.hitsGrown);
    EXPECT_EQ(hitTest(shrunk, c.at) != nullptr, c.hitsShrunk);
  }
}

TEST(ScaleEffect, AChangeOfScaleFollowsTheCurve) {
  platform::VirtualClock clock;
  FakeTextMeasurer m;
  Host host(clock, m, {100, 100});
  const auto tree = [](double scale) { return Fill(Shape::rectangle(), kRed).frame(20, 20).scaleEffect(scale); };
  const auto scaleAt = [&](double seconds) {
    const LaidOut frame = host.frameAt(clock.uptimeSeconds() + seconds);
    const LaidOut* n = &frame;
    while (n && !std::holds_alternative<node::ScaleEffect>(n->node->kind))
      n = n->children.empty() ? nullptr : &n->children[0];
    return n ? std::get<node::ScaleEffect>(n->node->kind).x : -1;
  };
  host.update(tree(1), {});
  host.update(tree(1.04), {}, Curve::linear(0.16));
  EXPECT_NEAR(scaleAt(0.04), 1.01, 1e-9);
  EXPECT_NEAR(scaleAt(0.2), 1.04, 1e-9);
}

}  // namespace
}  // namespace scale_effect_test
}  // namespace tavilune::ui
