/*
 * Pins chosen palette values and the rules for deriving others from them: the choice by scheme,
 * the shadows by elevation, the glass tint and the field colours. Most checks compare exactly, so
 * changing a pinned colour means changing it here too.
 */
#include "kit/Interface/tokens.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace tokens_test {
namespace {

// The ink colour is shared: both amber legends and the dark lid sign must stay equal.
TEST(Tokens, ChannelsAreStoredAsFractionsOf255) {
  EXPECT_EQ(RGBA::hex(0xF5B400, 1), Tokens::light().amber.face);
  EXPECT_EQ(RGBA::hex(0xFFF5B400, 1), Tokens::light().amber.face);  // top byte ignored
  EXPECT_EQ(RGBA(255, 197, 61, 1), Tokens::dark().amber.face);
  EXPECT_DOUBLE_EQ(Tokens::dark().ready.wash.green, 197.0 / 255.0);
  EXPECT_EQ(Tokens::dark().glass.edgeBottom, RGBA::clear());
  EXPECT_EQ(Tokens::light().amber.legend, Tokens::dark().amber.legend);
  EXPECT_EQ(Tokens::dark().lidCap.sign, Tokens::light().amber.legend);
}

TEST(Tokens, ResolveGivesDarkOnlyForTheDarkScheme) {
  EXPECT_EQ(Tokens::resolve(ui::ColorScheme::Dark), Tokens::dark());
  EXPECT_EQ(Tokens::resolve(ui::ColorScheme::Light), Tokens::light());
  EXPECT_NE(Tokens::light(), Tokens::dark());
  // Equality goes by value, so a copy at another address still matches.
  const Tokens copy = Tokens::dark();
  EXPECT_EQ(copy, Tokens::dark());
}

// Runs over both palettes, because pointed and rim are put together on request and not stored.
TEST(Tokens, Elevations) {
  for (const Tokens* t : {&Tokens::light(), &Tokens::dark()}) {
    EXPECT_FALSE(t->elevation(PileElevation::none));
    const auto pointed = t->elevation(PileElevation::pointed);
    ASSERT_TRUE(pointed);
    // Two layers from nearShadow and the added one, which must come last.
    ASSERT_EQ(pointed->layers.size(), 3u);
    EXPECT_EQ(pointed->layers[2], ShadowLayer(0, 8, 18, RGBA(0, 16, 48, 0.14), 0));
    EXPECT_EQ(pointed->line, t->nearShadow.line);
    EXPECT_EQ(t->elevation(PileElevation::rim)->layers.size(), 1u);
    EXPECT_EQ(t->elevation(PileElevation::rim)->line, t->coveredLine);
    EXPECT_EQ(*t->elevation(PileElevation::lifted), t->liftedShadow);
  }
}

TEST(Tokens, GlassTintIsNotClamped) {
  EXPECT_EQ(Tokens::light().glass.tint(0).alpha, 0);
  EXPECT_NEAR(Tokens::light().glass.tint(10).alpha, 0.14, 1e-12);
  // 30 × 0.045 is 1.35, beyond full opacity.
  EXPECT_NEAR(Tokens::dark().glass.tint(30).alpha, 1.35, 1e-12);
}

TEST(Tokens, FieldColoursComparedWithTheWholeDarkPalette) {
  EXPECT_EQ(Tokens::dark().fieldFace(), RGBA(30, 31, 34, 1));
  // One changed hover colour is enough to make the copy unequal to the dark palette and turn its
  // field colours light.
  Tokens almostDark = Tokens::dark();
  almostDark.hoverTint = RGBA(1, 2, 3, 0.5);
  EXPECT_EQ(almostDark.fieldFace(), RGBA(255, 255, 255, 1));
  EXPECT_EQ(almostDark.fieldEdge(), RGBA(0, 0, 0, 0.15));
  EXPECT_EQ(Tokens::light().slotFill(), RGBA(18, 40, 84, 0.03));
}

}  // namespace
}  // namespace tokens_test
}  // namespace tavilune::kit
