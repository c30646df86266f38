// The Paste All As chooser as slot rectangles, measured by the fake measurer.
#include <gtest/gtest.h>

#include "kit/Interface/pile_layout.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace shape_slots_test {
namespace {

using Side = NotifPlacement::Side;

// Its fixed advance per character lets the expected widths and wraps below be worked out by hand.
const ui::FakeTextMeasurer fake;

// `items` keeps the full count while `shown` stops at five, so `lines(9)` holds v0 to v4 and still
// says nine. Zero items give an empty `shown`.
ShapeChoice lines(int64_t items) {
  std::vector<std::string> shown;
  for (int64_t i = 0; i < std::min<int64_t>(items, 5); ++i) shown.push_back("v" + std::to_string(i));
  return {PasteShape::lines, items, shown, false};
}

// The choice goes in twice, in the scene from which the capsule is worked out and as the argument
// that `shapeSlots` measures, so the two cannot disagree.
PileLayout::ChooserSlots laid(const ShapeChoice& choice, Side side) {
  PileScene scene;
  scene.side = side;
  scene.shapes = choice;
  return PileLayout::shapeSlots(fake, choice, scene, PileLayout::capsuleFor(scene, PileMetrics::standard()),
                                PileMetrics::standard());
}

TEST(ShapeSlots, TheLandAreaLiesBetweenTheBarAndTheLid) {
  struct Case {
    Side side;
    double landTop, lidTop;
  };
  // Three rows make the area 81 high. Going up, its top is -(81 + 5) = -86 and the lid's is -86 -
  // 7 - 32 = -125. Going down, the bar's 44 comes first: 44 + 5 = 49, then 49 + 81 + 7 = 137.
  const Case cases[] = {{Side::up, -86, -125}, {Side::down, 49, 137}};
  for (const Case& c : cases) {
    const auto made = laid(lines(3), c.side);
    ASSERT_EQ(made.slots.size(), 2u);
    const auto& land = made.slots[0];
    const auto& lid = made.slots[1];
    // The capsule comes from a default scene, so the checks also require that neither the side nor
    // the open chooser changes the bar's x and width.
    const auto capsule = PileLayout::capsuleFor(PileScene{}, PileMetrics::standard()).frame;
    EXPECT_EQ(land.frame, (ui::Rect{capsule.x + 7, c.landTop, capsule.width - 14, 81}));
    EXPECT_EQ(lid.frame, (ui::Rect{capsule.x + 7, c.lidTop, capsule.width - 14, 32}));
    // The lid's far edge is 125 from the bar either way: its top at -125 going up, its bottom at
    // 137 + 32 = 169 less the bar's 44 going down.
    EXPECT_EQ(made.reach, 125);
    EXPECT_EQ(land.id, "land");
    EXPECT_EQ(lid.id, "lid");
    EXPECT_TRUE(land.role.is<PileSlot::Role::Landing>());
    EXPECT_TRUE(lid.role.is<PileSlot::Role::LidShapes>());
    EXPECT_EQ((std::tuple{land.z, land.level, land.radius, land.elevation}),
              (std::tuple{30.0, int64_t{1}, 15.0, PileElevation::near}));
    EXPECT_EQ((std::tuple{lid.z, lid.level, lid.radius, lid.elevation}),
              (std::tuple{31.0, int64_t{0}, 16.0, PileElevation::near}));
    EXPECT_EQ(land.hit, (PileHit{PileHit::Bare::lid}));
    // The land area has no targets of its own; the segments belong to the lid.
    EXPECT_TRUE(land.targets.empty());
  }
}

TEST(ShapeSlots, TheSegmentsStandSideBySideFromTheLidsRightEnd) {
  const auto made = laid(lines(3), Side::up);
  const auto& lid = made.slots[1];
  ASSERT_EQ(lid.targets.size(), 4u);
  // The fake measurer: 6 points a character at 12 points, and 22 of padding.
  const double widths[] = {5 * 6 + 22, 7 * 6 + 22, 11 * 6 + 22, 10 * 6 + 22};
  // Starts 7 points inside the lid's right end, the same trailing margin the layout leaves.
  double x = lid.frame.x + lid.frame.width - 7;
  // The decrement sits in the condition so that the unsigned index visits 3, 2, 1, 0 and stops
  // without wrapping round.
  for (std::size_t i = 4; i-- > 0;) {
    x -= widths[i];
    EXPECT_EQ(lid.targets[i].rect, (ui::Rect{x, lid.frame.y + 4, widths[i], 24}));
    EXPECT_EQ(lid.targets[i].hit, (PileHit{PileHit::Shape{PasteShape::allCases[i]}}));
  }
  // Whichever shape is chosen, the segments keep their places in the lid.
  auto other = lines(3);
  other.shape = PasteShape::nameValue;
  const auto otherMade = laid(other, Side::up);
  const auto& otherLid = otherMade.slots[1];
  for (std::size_t i = 0; i < 4; ++i) {
    auto moved = otherLid.targets[i].rect;
    // The land area's height can differ between shapes and shifts the lid vertically, so that
    // shift is taken out before comparing. X and width must match as they are.
    moved.y += lid.frame.y - otherLid.frame.y;
    EXPECT_EQ(moved, lid.targets[i].rect);
  }
}

TEST(ShapeSlots, TheLandAreaIsAsHighAsTheShapeNeeds) {
  const auto& shapes = ShapeMetrics::standard();
  const std::string word(40, 'w');
  struct Case {
    ShapeChoice choice;
    double width;
    double height;
  };
  // The heights solve to 22 a row plus 15 for the line shapes, and 19 a line plus 19 for commas.
  // Nine items stop at five rows, 5 * 22 + 15 = 125. The One Row case with 90 items in 10 points
  // shows that neither count nor width matters there.
  const Case cases[] = {
      {lines(3), 406, 81},
      {lines(9), 406, 125},
      {lines(0), 406, 37},
      {{PasteShape::nameValue, 3, {"a", "1", "b"}, true}, 406, 59},
      {{PasteShape::oneRow, 2, {"a", "b"}, false}, 406, 47},
      {{PasteShape::oneRow, 90, {}, false}, 10, 47},
      {{PasteShape::withCommas, 2, {}, false}, 406, 38},
      {{PasteShape::withCommas, 2, {"a", "b"}, false}, 28, 38},
      {{PasteShape::withCommas, 2, {"a", "b"}, false}, 406, 38},
      // 40 characters of 6.25 points: one word a line in 378 points.
      {{PasteShape::withCommas, 2, {word, word}, false}, 406, 57},
      {{PasteShape::withCommas, 5, {word, word, word, word, word}, false}, 406, 76},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PileLayout::landHeight(fake, c.choice, c.width, shapes), c.height)
        << c.choice.items << " at " << c.width;
}

TEST(ShapeSlots, CommasWrapAsTheTextSystemWrapsThem) {
  const ui::PangoTextMeasurer pango;
  const std::vector<std::string> shown(12, "someone@example.org");
  const ShapeChoice many{PasteShape::withCommas, 12, shown, false};
  // 76 is the height at the cap of three lines, so this holds for real fonts as long as the twelve
  // addresses need at least three.
  EXPECT_EQ(PileLayout::landHeight(pango, many, 406, ShapeMetrics::standard()), 76);
  const ShapeChoice two{PasteShape::withCommas, 2, {"a", "b"}, false};
  EXPECT_EQ(PileLayout::landHeight(pango, two, 406, ShapeMetrics::standard()), 38);
}

}  // namespace
}  // namespace shape_slots_test
}  // namespace tavilune::kit
