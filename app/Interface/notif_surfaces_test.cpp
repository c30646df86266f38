#include "app/Interface/notif_surfaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/Interface/testing/panels_world.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/render.h"

namespace tavilune::app {
namespace notif_surfaces_test {
namespace {

// How far in from the window's left edge a drawn bar begins, along its middle row.
double leftEdgeOf(ui::Canvas& drawn, ui::Size window) {
  auto& canvas = dynamic_cast<ui::CairoCanvas&>(drawn);
  for (int x = 0; x < static_cast<int>(window.width); ++x) {
    if (canvas.pixel(x, static_cast<int>(window.height / 2)).alpha > 0.5) return x;
  }
  return window.width;
}

// The bar window of the real controller drawn as the screen shows it: where the bar begins.
double barStartsAt(const testing::PanelsWorld& w) {
  const platform::Rect f = w.panels->panel().frame();
  const ui::Size size{f.width, f.height};
  ui::CairoCanvas canvas(size, 1);
  w.panels->drawing(w.panels->panel())(canvas, size);
  return leftEdgeOf(canvas, size);
}

TEST(NotifSurfaces, ACarriedBarIsDrawnLargerAboutItsCentreUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduce motion" : "motion");
    testing::PanelsWorld w;
    w.desktop.appearance().setReduceMotion(reduced);
    w.showTheBar();
    const double resting = barStartsAt(w);
    const double width = w.panels->capsule().width;
    w.desktop.pointer().down(w.barCentre());
    w.after(0.6);  // held still: lifted
    ASSERT_TRUE(w.state().isLifted);
    // The window grew by the carry margin on each side; the bar inside keeps
    // its width, less the margin twice, and is then scaled about its centre.
    const double margin = w.presenter->metrics().notif.carryMargin;
    const double scale = reduced ? 1 : w.presenter->metrics().motion.liftScale;
    EXPECT_NEAR(barStartsAt(w), margin + (1 - scale) * width / 2, 1) << "resting at " << resting;
    w.desktop.pointer().up(w.barCentre());
    w.after(1);
  }
}

// The curves the laid-out tree animates its changes with, outermost first.
std::vector<ui::Curve> curvesOf(const ui::LaidOut& tree) {
  std::vector<ui::Curve> out;
  std::function<void(const ui::LaidOut&)> walk = [&](const ui::LaidOut& n) {
    if (n.animation && (out.empty() || !(out.back() == n.animation->curve))) out.push_back(n.animation->curve);
    for (const auto& c : n.children) walk(c);
  };
  walk(tree);
  return out;
}

TEST(NotifSurfaces, LiftingEasesOutAndPuttingDownSpringsBack) {
  testing::PanelsWorld w;
  w.showTheBar();
  const auto& motion = w.presenter->metrics().motion;
  const ui::Size window{w.panels->capsule().width, w.panels->capsule().height};
  for (const bool lifted : {true, false}) {
    SCOPED_TRACE(lifted ? "lifted" : "put down");
    PilePresenterModel::State s = w.state();
    s.isLifted = lifted;
    const ui::Node bar = notif_surfaces::surface(s, w.presenter->metrics(), w.presenter->measurer(), window, {}, nullptr);
    const auto curves = curvesOf(ui::layout(bar, {}, window, w.presenter->measurer()));
    ASSERT_FALSE(curves.empty());
    EXPECT_EQ(curves.front(), lifted ? ui::Curve::easeOut(motion.lift)
                                     : ui::Curve::spring(motion.landing.response, motion.landing.damping));
    const ui::Node shadow = notif_surfaces::shadowSurface(s, w.presenter->metrics(), {window.width + 200, window.height + 200});
    const auto shadowCurves = curvesOf(ui::layout(shadow, {}, {window.width + 200, window.height + 200}, w.presenter->measurer()));
    ASSERT_FALSE(shadowCurves.empty());
    EXPECT_EQ(shadowCurves.front(), ui::Curve::easeOut(motion.lift));
  }
}

}  // namespace
}  // namespace notif_surfaces_test
}  // namespace tavilune::app
