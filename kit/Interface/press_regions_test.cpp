/*
 * Checks the geometry that turns a laid-out pile into press regions, with exact rectangles. Small
 * builders make touchable slots, wrap them in a layout behind a fixed bar and spell out the
 * regions expected back. The merge and gap tables go through the whole of open, so their slots sit
 * far enough from the bar to leave it unchanged. Regions are compared as ordered lists, so the
 * order counts as much as the rectangles.
 */
#include "kit/Interface/press_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune::kit {
namespace press_regions_test {
namespace {

using Role = PileSlot::Role;
using Regions = std::vector<PressRegion>;

// The bar spans y 0 to 44 in layout coordinates; the pile opens above it.
const ui::Rect kBar{-120, 0, 660, 44};

// The rim hit is what makes the slot count as a piece; a test resets it or lowers the opacity to
// drop the slot out.
PileSlot touchable(std::string id, ui::Rect frame, Role role = {Role::Rim{}}) {
  return {.id = std::move(id),
          .role = std::move(role),
          .frame = frame,
          .hit = PileHit{PileHit::Bare::rim}};
}

PileLayout layoutOf(std::vector<PileSlot> slots) {
  PileLayout layout;
  layout.capsule.frame = kBar;
  layout.slots = std::move(slots);
  return layout;
}

// In the open pile the bar is named "capsule"; closed gives the same id the name "notif".
PressRegion bar() {
  return {"capsule", "capsule", kBar};
}

PressRegion rim(std::string id, ui::Rect rect) {
  return {std::move(id), "rim", rect};
}

TEST(PressRegions, TheClosedBarIsOneRegionEvenWithoutASize) {
  EXPECT_EQ(PressRegions::closed({300, 44}), (Regions{{"capsule", "notif", {0, 0, 300, 44}}}));
  EXPECT_EQ(PressRegions::closed({}), (Regions{{"capsule", "notif", {0, 0, 0, 0}}}));
}

// Opacity 0.5 leaves a slot out and 0.51 keeps it. A slot with targets but no hit still counts,
// with its whole 50 by 20 frame and not the 10 by 10 target. An outset of 12 grows the frame on
// all four sides: x 0 becomes -12, the width 50 + 24 = 74 and the height 20 + 24 = 44.
TEST(PressRegions, OnlyVisibleSlotsWithAHitOrTargetsArePieces) {
  auto faint = touchable("faint", {0, -100, 50, 20});
  faint.opacity = 0.5;
  auto shown = touchable("shown", {0, -200, 50, 20});
  shown.opacity = 0.51;
  auto inert = touchable("inert", {0, -300, 50, 20});
  inert.hit.reset();
  auto targets = touchable("targets", {0, -400, 50, 20});
  targets.hit.reset();
  targets.targets = {{PileHit{PileHit::Bare::menu}, {0, -400, 10, 10}}};
  auto outset = touchable("outset", {0, -500, 50, 20});
  outset.outset = 12;
  EXPECT_EQ(PressRegions::pieces(layoutOf({faint, shown, inert, targets, outset})),
            (Regions{bar(), rim("shown", {0, -200, 50, 20}), rim("targets", {0, -400, 50, 20}),
                     rim("outset", {-12, -512, 74, 44})}));
  EXPECT_EQ(PressRegions::open(layoutOf({faint, inert})), Regions{bar()});
}

// Only Place puts the slot's place number into the name. The two parts of Forward get separate
// names, while LidCard, LidShapes and Lid share "lid".
TEST(PressRegions, RegionsAreNamedByTheirSlotsRoles) {
  PileItem item;
  struct Case {
    Role role;
    int64_t place;
    std::string name;
  };
  const Case cases[] = {
      {{Role::Place{PileRow{item}}}, 3, "place3"},
      {{Role::Opened{item}}, 0, "opened"},
      {{Role::Splitting{item}}, 0, "splitting"},
      {{Role::Between{1, 4}}, 0, "pill"},
      {{Role::DeckName{}}, 0, "deckName"},
      {{Role::More{2, "two"}}, 0, "more"},
      {{Role::LidCard{LidCommand::pasteAll}}, 0, "lid"},
      {{Role::Forward{ForwardChooser{}, ForwardPart::head}}, 0, "forwardHead"},
      {{Role::Forward{ForwardChooser{}, ForwardPart::land}}, 0, "forwardLand"},
      {{Role::LidShapes{}}, 0, "lid"},
      {{Role::Landing{}}, 0, "land"},
      {{Role::Empty{}}, 0, "empty"},
      {{Role::Carried{PileRow{item}}}, 0, "carried"},
      {{Role::Covered{}}, 0, "covered"},
      {{Role::Rim{}}, 0, "rim"},
      {{Role::Find{}}, 0, "find"},
      {{Role::Lid{}}, 0, "lid"},
  };
  for (const auto& c : cases) {
    PileSlot slot = touchable("s", {}, c.role);
    slot.place = c.place;
    EXPECT_EQ(PressRegions::name(slot), c.name);
  }
}

// In the last case "left" spans x 0 to 100 and "join" 90 to 160, so "left" grows to 160 and now
// reaches past the edge of "right" at 150. The two did not overlap before, so the merge has to
// look again after a region grows.
TEST(PressRegions, OverlappingPiecesMergeIntoTheLargerOnesRegion) {
  struct Case {
    const char* name;
    std::vector<PileSlot> slots;
    Regions open;
  };
  const Case cases[] = {
      {"an overlap of 0.01 points stays apart",
       {touchable("a", {0, -100, 100, 40}), touchable("b", {0, -60.01, 100, 10})},
       {rim("a", {0, -100, 100, 40}), rim("b", {0, -60.01, 100, 10})}},
      {"touching pieces stay apart",
       {touchable("a", {0, -100, 100, 40}), touchable("b", {100, -100, 50, 40})},
       {rim("a", {0, -100, 100, 40}), rim("b", {100, -100, 50, 40})}},
      {"the larger piece names the merge",
       {touchable("small", {10, -90, 20, 20}), touchable("large", {0, -100, 100, 40})},
       {rim("large", {0, -100, 100, 40})}},
      {"of equal pieces the earlier names it",
       {touchable("first", {0, -100, 50, 40}), touchable("second", {25, -100, 50, 40})},
       {rim("first", {0, -100, 75, 40})}},
      // "join" overlaps both kept pieces: it goes into the first; the grown
      // region then overlaps the second, and the two become one.
      {"a piece overlapping two kept regions joins them",
       {touchable("left", {0, -200, 100, 100}), touchable("right", {150, -200, 90, 100}),
        touchable("join", {90, -150, 70, 10})},
       {rim("left", {0, -200, 240, 100})}},
  };
  for (const auto& c : cases) {
    Regions expected{bar()};
    expected.insert(expected.end(), c.open.begin(), c.open.end());
    EXPECT_EQ(PressRegions::open(layoutOf(c.slots)), expected) << c.name;
  }
}

// The upper piece ends at y -60, so a lower one starting at -55 leaves a gap of 5. A stretched
// piece keeps its far edge: its height 30 becomes 35. When neither x span contains the other, both
// stay and a bridge fills the shared span, x 40 to 60, with width 20 and height 5.
TEST(PressRegions, NarrowGapsAreClosedByStretchingOrBridging) {
  struct Case {
    const char* name;
    std::vector<PileSlot> slots;
    Regions open;
  };
  // Pieces above the bar's top edge (y 0) by more than 8 points, so the bar keeps to itself.
  const Case cases[] = {
      {"a narrower lower region stretches up",
       {touchable("u", {0, -100, 100, 40}), touchable("l", {20, -55, 60, 30})},
       {rim("u", {0, -100, 100, 40}), rim("l", {20, -60, 60, 35})}},
      {"a narrower upper region stretches down",
       {touchable("u", {20, -100, 60, 40}), touchable("l", {0, -55, 100, 30})},
       {rim("u", {20, -100, 60, 45}), rim("l", {0, -55, 100, 30})}},
      {"of equal widths the lower one stretches",
       {touchable("u", {0, -100, 100, 40}), touchable("l", {0, -55, 100, 30})},
       {rim("u", {0, -100, 100, 40}), rim("l", {0, -60, 100, 35})}},
      {"a gap of exactly 8 points closes",
       {touchable("u", {0, -100, 100, 40}), touchable("l", {0, -52, 100, 30})},
       {rim("u", {0, -100, 100, 40}), rim("l", {0, -60, 100, 38})}},
      {"a gap of 8.01 points stays",
       {touchable("u", {0, -100, 100, 40}), touchable("l", {0, -51.99, 100, 30})},
       {rim("u", {0, -100, 100, 40}), rim("l", {0, -51.99, 100, 30})}},
      {"offset regions get a bridge over their common span",
       {touchable("u", {0, -100, 60, 40}), touchable("l", {40, -55, 60, 30})},
       {rim("u", {0, -100, 60, 40}),
        rim("l", {40, -55, 60, 30}),
        {"gap:u:l", "gap", {40, -60, 20, 5}}}},
      {"regions that share only one x get no bridge",
       {touchable("u", {0, -100, 60, 40}), touchable("l", {60, -55, 60, 30})},
       {rim("u", {0, -100, 60, 40}), rim("l", {60, -55, 60, 30})}},
  };
  for (const auto& c : cases) {
    Regions expected{bar()};
    expected.insert(expected.end(), c.open.begin(), c.open.end());
    EXPECT_EQ(PressRegions::open(layoutOf(c.slots)), expected) << c.name;
  }
}

TEST(PressRegions, TheBarJoinsGapsLikeAnyRegionAndStaysFirst) {
  // A pile opening downwards: a card 5 points below the bar, within its width.
  const auto regions = PressRegions::open(
      layoutOf({touchable("card", {0, 49, 400, 40}), touchable("top", {0, -60, 40, 20})}));
  // The bar ends at y 44, so the card's top moves up from 49 and its height becomes 45. "top" ends
  // 40 points above the bar and stays as it is; given last but lying higher, it comes before the
  // card.
  EXPECT_EQ(regions, (Regions{bar(), rim("top", {0, -60, 40, 20}), rim("card", {0, 44, 400, 45})}));
}

TEST(PressRegions, OnScreenFlipsTheAxisAndRoundsOutwards) {
  // "b" stands above the bar (a pile opening up), "c" below it (opening down).
  const Regions layout{
      {"a", "x", {0.3, 0.3, 10, 10}}, {"b", "y", {0, -100, 50, 20}}, {"c", "z", {0, 60, 50, 20}}};
  // The zone's top edge is y 200 + 50 = 250. "a" covers 0.3 to 10.3 downwards, thus 239.7 to 249.7
  // on the screen, and rounds out to 239 and 250, a height of 11.
  EXPECT_EQ(PressRegions::onScreen(layout, {100, 200, 50, 50}),
            (Regions{{"a", "x", {100, 239, 11, 11}},
                     {"b", "y", {100, 330, 50, 20}},
                     {"c", "z", {100, 170, 50, 20}}}));
  // The closed bar moved onto its own frame is that frame rounded outwards.
  EXPECT_EQ(PressRegions::onScreen(PressRegions::closed({300.4, 43.5}), {10.5, 20.25, 300.4, 43.5}),
            (Regions{{"capsule", "notif", {10, 20, 301, 44}}}));
}

// Parts 0 and 1 take the full width on the smaller and larger y side of the hole; 2 and 3 fill
// only the rows beside it, so the parts do not overlap. A number belongs to its side: "r#1" keeps
// it when it is the only part left. A hole that merely touches the edge leaves the region its
// plain id.
TEST(PressRegions, CuttingAHoleLeavesNumberedParts) {
  const PressRegion r{"r", "place1", {0, 0, 100, 50}};
  struct Case {
    const char* name;
    ui::Rect hole;
    Regions left;
  };
  const Case cases[] = {
      {"inside",
       {20, 10, 30, 20},
       {{"r#0", "place1", {0, 0, 100, 10}},
        {"r#1", "place1", {0, 30, 100, 20}},
        {"r#2", "place1", {0, 10, 20, 20}},
        {"r#3", "place1", {50, 10, 50, 20}}}},
      {"the half with the smaller y", {-10, -10, 120, 35}, {{"r#1", "place1", {0, 25, 100, 25}}}},
      {"all of it", {-1, -1, 200, 200}, {}},
      {"touching its edge", {100, 0, 10, 50}, {r}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PressRegions::cutting({r}, c.hole), c.left) << c.name;
  }
}

// Both regions hold (7, 7), and the earlier one wins. (10, 7) lies on the larger edge of "a" and
// so falls to "b", while (15, 7) is outside both.
TEST(PressRegions, APointFindsTheFirstRegionHoldingIt) {
  const Regions regions{{"a", "x", {0, 0, 10, 10}}, {"b", "y", {5, 5, 10, 10}}};
  struct Case {
    ui::Point point;
    std::optional<std::string> id;
  };
  for (const Case& c :
       {Case{{7, 7}, "a"}, Case{{10, 7}, "b"}, Case{{0, 0}, "a"}, Case{{14.9, 14.9}, "b"},
        Case{{15, 7}, std::nullopt}, Case{{7, 15}, std::nullopt}}) {
    const auto found = PressRegions::region(c.point, regions);
    EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id)
        << c.point.x << "," << c.point.y;
  }
}

}  // namespace
}  // namespace press_regions_test
}  // namespace tavilune::kit
