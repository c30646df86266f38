#include "kit/Interface/lifted_notif.h"

#include <gtest/gtest.h>

#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace lifted_notif_test {
namespace {

// A 100 × 20 stand-in for the bar, centred in a 120 × 40 panel, lifted or
// not: whether its left edge reaches past its resting place.
bool reachesPastItsPlace(bool lifted, bool reduceMotion) {
  static const ui::FakeTextMeasurer measurer;
  ui::Environment env;
  env.reduceMotion = reduceMotion;
  const ui::Node bar = ui::Fill(ui::Shape::rectangle(), ui::RGBA::black(1)).frame(100, 20);
  ui::CairoCanvas canvas({120, 40}, 1);
  ui::draw(ui::layout(LiftedNotif::dressed(bar, lifted, env, PileMetrics::standard()).frame(120, 40), env,
                      {120, 40}, measurer),
           canvas);
  // At rest the bar spans x 10 to 110; 3 % larger it starts at 8.5.
  return canvas.pixel(9, 20).alpha > 0.5;
}

TEST(LiftedNotif, TheLiftedBarIsDrawnLargerAboutItsCentreUnlessMotionIsReduced) {
  EXPECT_FALSE(reachesPastItsPlace(false, false));
  EXPECT_TRUE(reachesPastItsPlace(true, false));
  EXPECT_FALSE(reachesPastItsPlace(true, true));
}

}  // namespace
}  // namespace lifted_notif_test
}  // namespace tavilune::kit
