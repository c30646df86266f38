/*
 * Renders PileShadows onto a recording canvas and checks the drawing operations, not pixels.
 * `record` splits the entries at the layer that erases, so the tests can look at cast shadows and
 * cut holes separately. The remaining tests compare hashes directly: the layout's arrangement, and
 * the group identity built on top of it.
 */
#include "kit/Interface/pile_shadows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace pile_shadows_test {
namespace {

using Op = ui::RecordingCanvas::Op;
using Role = PileSlot::Role;

PileSlot piece(std::string id, ui::Rect frame, PileElevation elevation, Role role = {Role::Covered{}}) {
  return PileSlot{.id = std::move(id), .role = std::move(role), .frame = frame, .elevation = elevation, .radius = 12};
}

// The bar starts at x -110, so tests that use the origin (110, 200) get it at the view's left
// edge, 200 down.
PileLayout layoutOf(std::vector<PileSlot> slots) {
  PileLayout layout;
  layout.slots = std::move(slots);
  layout.capsule.frame = {-110, 0, 640, 44};
  return layout;
}

struct Drawn {
  std::vector<ui::RecordingCanvas::Entry> shadows;  // before the holes' layer
  std::vector<ui::RecordingCanvas::Entry> holes;    // inside it
};

// The first layer with the DestinationOut blend marks where the holes begin. If no such layer is
// drawn, everything counts as shadows and the holes are empty. Of the entries after it only fills
// are kept, one per hole.
Drawn record(const PileShadows& shadows, ui::ColorScheme scheme = ui::ColorScheme::Light) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::Environment env;
  env.colorScheme = scheme;
  ui::draw(ui::layout(ui::view(shadows), env, {900, 500}, m), c);
  const auto& all = c.entries();
  const auto cut = std::find_if(all.begin(), all.end(), [](const auto& e) {
    return e.op == Op::BeginLayer && e.layer.blend == ui::BlendMode::DestinationOut;
  });
  Drawn d;
  for (auto it = all.begin(); it != cut; ++it) d.shadows.push_back(*it);
  for (auto it = cut; it != all.end(); ++it) {
    if (it->op == Op::Fill) d.holes.push_back(*it);
  }
  return d;
}

// Hairlines are the strokes among the shadow entries, so their colours in drawing order show which
// pieces cast which elevation.
std::vector<RGBA> lines(const Drawn& d) {
  std::vector<RGBA> out;
  for (const auto& e : d.shadows) {
    if (e.op == Op::Stroke) out.push_back(e.color);
  }
  return out;
}

TEST(PileShadows, EveryPieceCutsItsHoleWhateverItsShadow) {
  const Tokens& t = Tokens::light();
  PileSlot faded = piece("faded", {10, -90, 380, 36}, PileElevation::near);
  // Full transparency hides the shadow of this piece but must not remove its hole from the count
  // below.
  faded.opacity = 0;
  PileSlot rim = piece("rim", {20, -110, 360, 14}, PileElevation::rim, {Role::Rim{}});
  rim.farSideUp = true;
  const PileShadows shadows{layoutOf({piece("near", {7, -43, 406, 38}, PileElevation::near),
                                      piece("far", {13, -84, 394, 36}, PileElevation::far),
                                      piece("flat", {18, -123, 384, 34}, PileElevation::none), faded, rim}),
                            {110, 200}, false, PileMetrics::standard()};
  const Drawn d = record(shadows);
  // Five pieces and the bar, each cut out.
  ASSERT_EQ(d.holes.size(), 6u);
  // The layout frame is moved by the origin: 7 + 110 = 117 and -43 + 200 = 157. Holes follow the
  // order of the slots, with the bar last.
  EXPECT_EQ(d.holes[0].bounds, (ui::Rect{117, 157, 406, 38}));
  EXPECT_EQ(d.holes[4].bounds, (ui::Rect{130, 90, 360, 14}));
  EXPECT_EQ(d.holes[5].bounds, (ui::Rect{0, 200, 640, 44}));
  // A rim has no hairline; a piece of no elevation casts nothing; the faded
  // piece casts nothing visible.
  EXPECT_EQ(lines(d), (std::vector<RGBA>{t.nearShadow.line, t.farShadow.line, t.notifShadow.line}));
}

TEST(PileShadows, LiftedBarCastsTheLiftedShadow) {
  for (auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const Tokens& t = Tokens::of(scheme);
    for (bool lifted : {false, true}) {
      // With no slots the bar is the only piece, so exactly one hairline is expected.
      const Drawn d = record(PileShadows{layoutOf({}), {110, 200}, lifted, PileMetrics::standard()}, scheme);
      EXPECT_EQ(lines(d), (std::vector<RGBA>{lifted ? t.liftedShadow.line : t.notifShadow.line}));
    }
  }
}

TEST(PileShadows, BlursOnlyOverEachShapesReach) {
  const Drawn d = record(PileShadows{layoutOf({piece("near", {7, -43, 406, 38}, PileElevation::near)}), {110, 200},
                                     false, PileMetrics::standard()});
  int blurred = 0;
  for (const auto& e : d.shadows) {
    if (e.op != Op::BeginLayer || e.layer.blurRadius <= 0) continue;
    ++blurred;
    // A blur layer without bounds, or one spanning the 900-point canvas, would fail here; the
    // limit is the bar's 640 points plus 200.
    ASSERT_TRUE(e.layer.bounds);
    EXPECT_LT(e.layer.bounds->width, 640 + 200);
  }
  // Guards against the loop passing because it met no blur at all.
  EXPECT_GT(blurred, 0);
}

TEST(PileArrangement, FollowsIdsPlacesAndHeightsOnly) {
  const auto with = [](std::vector<PileSlot> slots) { return layoutOf(std::move(slots)).arrangement(); };
  const PileSlot a = piece("a", {7, -43, 406, 38}, PileElevation::near);
  const PileSlot b = piece("b", {13, -84, 394, 36}, PileElevation::far);
  PileSlot wider = a;
  // Width, opacity and elevation all differ from `a`, yet the arrangement has to stay equal.
  wider.frame.width = 300;
  wider.opacity = 0.2;
  wider.elevation = PileElevation::none;
  PileSlot lower = a;
  lower.frame.y = -40;
  // The two zeros compare equal but have different bits, so a hash over raw bits would tell these
  // layouts apart.
  PileSlot negativeZero = piece("z", {-0.0, 0, 10, 10}, PileElevation::near);
  PileSlot positiveZero = piece("z", {0.0, 0, 10, 10}, PileElevation::near);
  EXPECT_EQ(with({a, b}), with({wider, b}));
  EXPECT_NE(with({a, b}), with({b, a}));
  EXPECT_NE(with({a, b}), with({lower, b}));
  EXPECT_EQ(with({negativeZero}), with({positiveZero}));
}

TEST(PileShadows, GroupIdentityChangesWithTheBarsSidewaysPlaceOnlyUnderReducedMotion) {
  const PileShadows base{layoutOf({piece("a", {7, -43, 406, 38}, PileElevation::near)}), {}, false, PileMetrics::standard()};
  PileShadows moved = base;
  moved.layout.capsule.frame.x += 30;
  PileShadows narrower = base;
  narrower.layout.capsule.frame.width -= 40;
  // Changes only the bar's height and vertical place, which the identity leaves out even under
  // reduced motion.
  PileShadows taller = base;
  taller.layout.capsule.frame.height += 10;
  taller.layout.capsule.frame.y -= 5;
  EXPECT_EQ(base.identity(false), 0);
  EXPECT_EQ(moved.identity(false), 0);
  EXPECT_NE(base.identity(true), moved.identity(true));
  EXPECT_NE(base.identity(true), narrower.identity(true));
  EXPECT_EQ(base.identity(true), taller.identity(true));
}

}  // namespace
}  // namespace pile_shadows_test
}  // namespace tavilune::kit
