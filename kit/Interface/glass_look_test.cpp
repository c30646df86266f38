/*
 * Checks the look rules by calling them directly with literal colours and tables of flags, then
 * checks inheritance by a real layout pass. For the latter, seenUnder wraps a reader node with
 * pieces, lays it out and copies what the leaf's environment holds.
 */
#include "kit/Interface/glass_look.h"

#include <gtest/gtest.h>

#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"

namespace tavilune::kit {
namespace glass_look_test {
namespace {

constexpr auto Dark = ColorScheme::Dark;
constexpr auto Light = ColorScheme::Light;
using Drawn = GlassLook::Drawn;
using Plain = GlassLook::Plain;

TEST(GlassLook, Veils) {
  EXPECT_EQ(GlassLook::system().veil(Dark), std::nullopt);
  EXPECT_EQ(GlassLook::solid().veil(Light), std::nullopt);
  EXPECT_EQ(GlassLook::held(0.85).veil(Dark), RGBA(26, 27, 30, 0.85));
  EXPECT_EQ(GlassLook::held(0.85).veil(Light), RGBA(255, 255, 255, 0.85));
  // Equal strengths are not enough: the case takes part in equality too.
  EXPECT_NE(GlassLook::held(0.85), GlassLook::blur(0.85));
}

TEST(GlassLook, PlainFills) {
  // Once opaque, the strength 0.4 leaves no trace in the result and both schemes give the same
  // value.
  EXPECT_EQ(GlassLook::blur(0.4).plain(true, Dark), (Plain{Plain::Case::solid, {}}));
  EXPECT_EQ(GlassLook::blur(0.4).plain(true, Light), (Plain{Plain::Case::solid, {}}));
  EXPECT_EQ(GlassLook::held(0.6).plain(false, Dark), (Plain{Plain::Case::wash, RGBA(26, 27, 30, 0.6)}));
  EXPECT_EQ(GlassLook::system().plain(false, Dark).plain, Plain::Case::face);
  EXPECT_EQ(GlassLook::system().plain(true, Dark).plain, Plain::Case::solidFace);
  EXPECT_EQ(GlassLook::solid().plain(false, Light).plain, Plain::Case::solid);
}

// The solid look is tried with all four flag pairs, since neither flag may change it. The blur row
// with hasGlass true shows that available glass does not replace a blur.
TEST(GlassLook, Techniques) {
  const struct {
    GlassLook look;
    bool opaque, hasGlass;
    Drawn expected;
  } cases[] = {
      {GlassLook::held(0.85), true, true, Drawn::solid},    {GlassLook::held(0.85), false, true, Drawn::glass},
      {GlassLook::held(0.85), false, false, Drawn::blur},   {GlassLook::blur(0.4), true, false, Drawn::solid},
      {GlassLook::blur(0.4), false, true, Drawn::blur},     {GlassLook::system(), true, true, Drawn::face},
      {GlassLook::system(), false, true, Drawn::glass},     {GlassLook::system(), false, false, Drawn::material},
      {GlassLook::solid(), false, false, Drawn::solid},     {GlassLook::solid(), true, true, Drawn::solid},
      {GlassLook::solid(), true, false, Drawn::solid},      {GlassLook::solid(), false, true, Drawn::solid},
  };
  for (const auto& c : cases) EXPECT_EQ(c.look.drawn(c.opaque, c.hasGlass), c.expected);
}

TEST(GlassLook, DepthTint) {
  // Level 0 must add nothing whichever step applies, as both formulas multiply by the level.
  for (auto scheme : {Dark, Light})
    for (auto look : {GlassLook::held(0.85), GlassLook::system(), GlassLook::solid()})
      EXPECT_EQ(look.tint(0, scheme).alpha, 0);
  // 9 times 0.12 is 1.08, so this exercises the cap.
  EXPECT_EQ(GlassLook::held(0.85).tint(9, Dark).alpha, 1.0);
  EXPECT_NEAR(GlassLook::held(0.85).tint(1, Dark).alpha, 0.12, 1e-12);
  // The system look keeps the palette's own step even in dark, and held does so in light; only a
  // dark scheme with another look takes darkDepthStep.
  EXPECT_NEAR(GlassLook::system().tint(3, Dark).alpha, 3 * Tokens::dark().glass.depthStep, 1e-12);
  EXPECT_NEAR(GlassLook::held(0.85).tint(3, Light).alpha, 3 * Tokens::light().glass.depthStep, 1e-12);
  // Resetting alpha to 1 removes the depth factor and leaves the colour channels to compare. It
  // holds as long as the light palette's depthTint is itself opaque.
  EXPECT_EQ(GlassLook::held(0.85).tint(1, Light).withAlpha(1), Tokens::light().glass.depthTint);
  EXPECT_EQ(GlassLook::solidEnds(Dark), std::make_pair(RGBA(30, 31, 34, 1), RGBA(22, 23, 26, 1)));
}

TEST(NotifLook, ShownLook) {
  // The asked solid look wins, and the dark tone that darkGlass would have brought is gone as
  // well.
  EXPECT_EQ(NotifLookShown::shown(NotifLook::darkGlass, GlassLook::solid()), (NotifLookShown{GlassLook::solid(), std::nullopt}));
  EXPECT_EQ(NotifLookShown::shown(std::nullopt, std::nullopt), (NotifLookShown{GlassLook::solid(), std::nullopt}));
  EXPECT_EQ(NotifLookShown::shown(NotifLook::dark, std::nullopt), (NotifLookShown{GlassLook::solid(), Dark}));
  EXPECT_EQ(NotifLookShown::shown(NotifLook::lightGlass, std::nullopt), (NotifLookShown{GlassLook::held(0.85), Light}));
  EXPECT_EQ(notifLookFromRaw("darkglass"), std::nullopt);
  EXPECT_EQ(notifLookFromRaw("darkGlass"), NotifLook::darkGlass);
  EXPECT_EQ(rawValue(GlassMatter::imitation), "imitation");
}

// What a leaf sees of the inherited values.
struct Seen {
  GlassLook look;
  GlassMatter matter;
  ColorScheme scheme;
};

// Lays out a single reader under pieces in a 10 by 10 space and finds the leaf by its suffix. The
// values are copied into Seen because the tree, and the leaf pointer into it, end with this call.
Seen seenUnder(GlassLook made, std::optional<ColorScheme> tone, ui::Environment env) {
  Seen seen{};
  const ui::Node reader = ui::GeometryReader([](const ui::GeometryProxy&) { return ui::Empty(); });
  ui::FakeTextMeasurer m;
  const ui::LaidOut tree = ui::layout(pieces(reader, made, tone), env, {10, 10}, m);
  const ui::LaidOut* leaf = ui::findSuffix(tree, "/e");
  seen = {leaf->env.get<GlassLookKey>(), leaf->env.get<GlassMatterKey>(), leaf->env.colorScheme};
  return seen;
}

TEST(PiecesLook, SetsLookMatterAndScheme) {
  // The starting environment differs from the defaults in scheme and matter, so a value that is
  // kept can be told from one that was reset.
  ui::Environment dark;
  dark.colorScheme = Dark;
  dark.set<GlassMatterKey>(GlassMatter::imitation);
  // No tone is given, so Dark must survive, while the solid look must replace the imitation
  // matter.
  const Seen solid = seenUnder(GlassLook::solid(), std::nullopt, dark);
  EXPECT_EQ(solid.scheme, Dark);
  EXPECT_EQ(solid.matter, GlassMatter::solid);
  // The reverse case: the tone replaces Dark, but held must leave the imitation matter alone.
  const Seen held = seenUnder(GlassLook::held(0.85), Light, dark);
  EXPECT_EQ(held.scheme, Light);
  EXPECT_EQ(held.matter, GlassMatter::imitation);
  EXPECT_EQ(held.look, GlassLook::held(0.85));
  EXPECT_EQ(ui::Environment{}.get<GlassLookKey>(), GlassLook::system());
}

}  // namespace
}  // namespace glass_look_test
}  // namespace tavilune::kit
