/*
 * Covers the glass face at three depths: the fill decision as plain values, the drawing calls
 * recorded from a laid-out face, and golden pictures of the finished capsule. The env helper
 * builds the inherited values for the tests, and fills turns a node into its recorded fill calls.
 * The hosted view is tested through a ui::Host instead, because its instance has to live across
 * updates.
 */
#include "kit/Interface/glass_surface.h"

#include <gtest/gtest.h>

#include "kit/Interface/box_shadows.h"
#include "ui/testing/golden.h"
#include "kit/Interface/tokens.h"
#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace glass_surface_test {
namespace {

const ui::testing::Goldens kGoldens("kit/Interface/goldens");

using Case = GlassSurface::Made::Case;
using Op = ui::RecordingCanvas::Op;

// The defaults describe a light scheme on version 15, where platform glass is off; passing 26 for
// osMajor turns it on.
ui::Environment env(GlassMatter matter, GlassLook look, ColorScheme scheme = ColorScheme::Light, int osMajor = 15,
                    bool reduceTransparency = false, bool backdrop = false) {
  ui::Environment e;
  e.colorScheme = scheme;
  e.reduceTransparency = reduceTransparency;
  e.set<GlassMatterKey>(matter);
  e.set<GlassLookKey>(look);
  e.set<SystemVersionKey>(SystemVersion{osMajor, 0});
  // The backdrop is set only on request, because its mere presence changes what made returns for
  // the imitation matter. Its picture draws nothing; the tests use only its 400 by 200 size.
  if (backdrop)
    e.set<GlassBackdropKey>(GlassBackdrop{ui::Image::drawn({4, 4}, [](ui::Canvas&) {}, false), {400, 200}});
  return e;
}

// The first row offers a backdrop, the imitation matter and version 26 all at once, yet must come
// out solid: this pins reduced transparency as the first rule. The rows for 15 and 26 differ only
// in version, which moves held from blur to glass with the same veil.
TEST(GlassSurface, FillDecision) {
  const auto held = GlassLook::held(0.85);
  const struct {
    const char* name;
    ui::Environment env;
    GlassSurface::Made expected;
  } cases[] = {
      {"reduce transparency beats the backdrop", env(GlassMatter::imitation, held, ColorScheme::Light, 26, true, true),
       {Case::solid, {}, {}}},
      {"solid matter, system look: face", env(GlassMatter::solid, GlassLook::system()), {Case::face, {}, {}}},
      {"held on 15: blur with the tone", env(GlassMatter::system, held), {Case::blur, {}, RGBA(255, 255, 255, 0.85)}},
      {"held on 26: platform glass with the tone", env(GlassMatter::system, held, ColorScheme::Light, 26),
       {Case::glass, {}, RGBA(255, 255, 255, 0.85)}},
      {"system on 26: glass without veil", env(GlassMatter::system, GlassLook::system(), ColorScheme::Dark, 26),
       {Case::glass, {}, {}}},
      {"imitation without a backdrop, system look: material", env(GlassMatter::imitation, GlassLook::system()),
       {Case::material, {}, {}}},
      {"material matter on 26 is no platform glass", env(GlassMatter::material, GlassLook::system(), ColorScheme::Light, 26),
       {Case::material, {}, {}}},
      {"blur look, dark", env(GlassMatter::material, GlassLook::blur(0.4), ColorScheme::Dark),
       {Case::blur, {}, RGBA(26, 27, 30, 0.4)}},
      {"solid look", env(GlassMatter::system, GlassLook::solid()), {Case::solid, {}, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(GlassSurface::made(c.env), c.expected) << c.name;
  // Compared field by field, since the picture is created inside env and the test has no copy of
  // it to put in an expected value.
  const auto imitation = GlassSurface::made(env(GlassMatter::imitation, held, ColorScheme::Light, 15, false, true));
  EXPECT_EQ(imitation.fill, Case::imitation);
  EXPECT_EQ(imitation.backdrop->size, (ui::Size{400, 200}));
}

// Lays the node out at 100 by 44 and returns just the Fill entries, so strokes, clips and images
// do not shift the indexes the tests use.
std::vector<ui::RecordingCanvas::Entry> fills(const ui::Node& root, const ui::Environment& e) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(root, e, {100, 44}, m), c);
  return c.entries(Op::Fill);
}

// The solid matter makes the held look opaque, so the base is a single gradient fill and the tint,
// when present, is the entry right after it. The two faces differ only in level, so one extra
// entry can only be the tint.
TEST(GlassSurface, DepthTintOnlyAboveLevelZero) {
  const auto e = env(GlassMatter::solid, GlassLook::held(0.85), ColorScheme::Dark);
  const auto shape = ui::Shape::roundedRectangle(16);
  const auto none = fills(ui::view(GlassSurface(shape, 0)), e);
  const auto one = fills(ui::view(GlassSurface(shape, 1)), e);
  ASSERT_EQ(one.size(), none.size() + 1);
  // Dark with held uses darkDepthStep: level 1 times 0.12.
  EXPECT_EQ(std::get<RGBA>(one[1].paint), Tokens::dark().glass.depthTint.withAlpha(0.12));  // over the fill
}

// The bottom band is drawn in both schemes, hence the count of 1 each time; in dark its colour has
// alpha 0, so only the top band is seen.
TEST(GlassSurface, DarkPaletteShowsOnlyTheTopBand) {
  const auto shape = ui::Shape::roundedRectangle(16);
  for (auto scheme : {ColorScheme::Dark, ColorScheme::Light}) {
    const auto e = env(GlassMatter::solid, GlassLook::solid(), scheme);
    const Tokens& t = scheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
    int bottom = 0;
    // The band is recognised by its exact colour, so the count relies on no other fill sharing
    // edgeBottom.
    for (const auto& f : fills(ui::view(GlassSurface(shape, 0)), e))
      if (const auto* c = std::get_if<RGBA>(&f.paint); c && *c == t.glass.edgeBottom) ++bottom;
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(t.glass.edgeBottom.alpha == 0, scheme == ColorScheme::Dark);
  }
}

// Places a 50 by 20 face at x 100, y 40 inside the named coordinate space. The picture has to land
// at the origin of that space at its full size, with the clip at the face's own rectangle.
TEST(GlassSurface, ImitationShiftsThePictureByTheSurfacesPlace) {
  ui::Environment e = env(GlassMatter::imitation, GlassLook::held(0.85), ColorScheme::Light, 15, false, true);
  const ui::Node surface = ui::view(GlassSurface(ui::Shape::rectangle(), 0)).frame(50, 20);
  // The padding gives the face its position, and the coordinate space is named outside that
  // padding; named inside, the face would measure its place as zero and the shift would go
  // untested.
  const ui::Node root = ui::ZStack({surface.padding(ui::EdgeInsets{40, 100, 0, 0})}, ui::Alignment::topLeading())
                            .coordinateSpace(GlassBackdrop::space)
                            .frame(400, 200, ui::Alignment::topLeading());
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(root, e, {400, 200}, m), c);
  const auto images = c.entries(Op::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].bounds, (ui::Rect{0, 0, 400, 200}));  // at (100, 40), shifted back to the origin
  const auto clips = c.entries(Op::Clip);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips[0].bounds, (ui::Rect{100, 40, 50, 20}));
}

// The blur look is used because it passes a scheme to the hosted view; the material fill passes
// none and would leave the appearance unset.
TEST(MaterialBackdrop, AppearanceIsSetOnlyWhenItDiffers) {
  platform::VirtualClock clock;
  ui::FakeTextMeasurer m;
  ui::Host host(clock, m, {100, 44});
  const auto e = env(GlassMatter::material, GlassLook::blur(0.4), ColorScheme::Dark);
  const ui::Node root = ui::view(GlassSurface(ui::Shape::rectangle(), 0));
  host.update(root, e);
  // The second, identical update must reuse the same instance: one view made and one assignment,
  // the one from the first update.
  host.update(root, e);
  EXPECT_EQ(host.hostedMade(), 1);
  const ui::LaidOut* hosted = nullptr;
  // A std::function is used so that the lambda can call itself while walking the tree. It keeps
  // the last hosted node met, which is enough because this face has one.
  std::function<void(const ui::LaidOut&)> look = [&](const ui::LaidOut& n) {
    if (n.hosted) hosted = &n;
    for (const auto& c : n.children) look(c);
  };
  look(host.target());
  ASSERT_NE(hosted, nullptr);
  const auto* effect = static_cast<const MaterialBackdrop::EffectView*>(hosted->hosted.get());
  EXPECT_EQ(effect->appearance, "DarkAqua");
  EXPECT_EQ(effect->appearanceAssignments, 1);
  EXPECT_EQ(effect->material, 13);
  EXPECT_EQ(effect->blending, 0);
  EXPECT_EQ(effect->state, 1);
}

// Version and look must both fit: blur fails on 26, and held fails on 15.
TEST(GlassGroup, ContainerOnlyForPlatformGlassLooks) {
  EXPECT_TRUE(GlassGroup::usesContainer(env(GlassMatter::system, GlassLook::held(0.5), ColorScheme::Light, 26)));
  EXPECT_TRUE(GlassGroup::usesContainer(env(GlassMatter::system, GlassLook::system(), ColorScheme::Light, 26)));
  EXPECT_FALSE(GlassGroup::usesContainer(env(GlassMatter::system, GlassLook::blur(0.85), ColorScheme::Light, 26)));
  EXPECT_FALSE(GlassGroup::usesContainer(env(GlassMatter::system, GlassLook::held(0.85), ColorScheme::Light, 15)));
}

// The 240 by 44 bar is centred in a 300 by 120 picture, which leaves 30 at the sides and 38 above
// and below for the shadow to show.
TEST(GlassSurfaceGolden, CapsuleWithItsShadowAndEdgeBand) {
  for (auto scheme : {ColorScheme::Light, ColorScheme::Dark}) {
    const Tokens& t = Tokens::resolve(scheme);
    const auto shape = ui::Shape::roundedRectangle(16);
    const ui::Node bar = ui::ZStack({
        ui::view(BoxShadows{shape, t.notifShadow.layers, t.notifShadow.line, true}),
        ui::view(GlassSurface(shape, 0)),
    }).frame(240, 44);
    // A backdrop of stripes behind, so the punched shadow and the face show.
    const ui::Node back = ui::CanvasNode([](ui::Canvas& c, ui::Size s, const ui::Environment&) {
      // Each stripe fills half of its twelfth: at a width of 300 they start 25 apart and are 12.5
      // wide, leaving gaps between them.
      for (int i = 0; i < 12; ++i)
        c.fill(ui::Path::rect({i * s.width / 12, 0, s.width / 24, s.height}), RGBA(120, 160, 220, 1), ui::FillRule::NonZero);
    });
    const ui::Node root = ui::ZStack({back, bar});
    // The scheme is part of the name, so light and dark each have their own golden.
    kGoldens.expect(root, env(GlassMatter::solid, GlassLook::solid(), scheme), {300, 120},
                          std::string("glass-capsule-") + (scheme == ColorScheme::Dark ? "dark" : "light"));
  }
}

}  // namespace
}  // namespace glass_surface_test
}  // namespace tavilune::kit
