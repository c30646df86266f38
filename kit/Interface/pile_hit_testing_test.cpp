/*
 * Checks how points map to hits, carry spots and indexes, and where the targets of action rows,
 * split rows and lids are placed. The hit and carry tests build on layout(), a small pile with
 * known overlaps, and change their own copy of it where a case needs more. The target tests share
 * a fixture whose measurer gives each character a fixed width, so the expected rectangles can be
 * worked out by hand. Metrics come from the standard set, apart from copies altered to give
 * unusable steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/Interface/pile_layout.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace pile_hit_testing_test {
namespace {

using Bare = PileHit::Bare;
using Kind = PileLayout::CarrySpot::Kind;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const PileMetrics& metrics() {
  return PileMetrics::standard();
}

// Each piece has the Rim role, which glassSurfaces leaves out, so layout() counts as the capsule
// alone there.
PileSlot piece(std::string id, ui::Rect frame, std::optional<PileHit> hit, double z = 1) {
  return {.id = std::move(id), .role = {PileSlot::Role::Rim{}}, .frame = frame, .z = z, .hit = hit};
}

// An up pile with the bar's capsule and two overlapping cards.
PileLayout layout() {
  PileLayout made;
  made.capsule = PileLayout::capsuleFor(PileScene{}, metrics());
  // Spans y −43 to −5, and the front card −60 to −22, so both cover the band from −43 to −22.
  PileSlot back = piece("back", {7, -43, 406, 38}, PileHit{PileHit::Place{"b"}}, 28);
  PileSlot front = piece("front", {7, -60, 406, 38}, std::nullopt, 29);
  // The front card has only this target and no hit of its own, which lets the tests see points
  // pass through the rest of it.
  front.targets = {{PileHit{Bare::menu}, {380, -56, 24, 24}}};
  PileSlot pill = piece("between", {26, -100, 60, 20}, PileHit{Bare::pill}, 40);
  pill.outset = 12;
  // The order is back to front, as hit() expects; the z values agree with it but are not what
  // hit() reads.
  made.slots = {back, front, pill};
  return made;
}

// Copies the hit out of the pointer, so cases compare by value and a null pointer becomes an empty
// optional.
std::optional<PileHit> hitAt(const PileLayout& l, ui::Point p) {
  const PileHit* hit = l.hit(p);
  return hit ? std::optional<PileHit>(*hit) : std::nullopt;
}

TEST(PileHitTesting, TheBarThenTheSlotsFrontToBack) {
  const auto l = layout();
  struct Case {
    ui::Point point;
    std::optional<PileHit> hit;
  };
  // Rectangles hold their min edges but not their max edges: x = 529.9 is still paste and 530 is
  // nothing, and the back card takes y = −43 but not −5.
  const Case cases[] = {
      {{-110, 0}, PileHit{Bare::flowSwitch}},
      {{-2.5, 43.9}, PileHit{Bare::flowSwitch}},
      {{-2, 20}, PileHit{Bare::notif}},   // on a fillet
      {{421, 20}, PileHit{Bare::notif}},  // on the other fillet
      {{422, 20}, PileHit{Bare::pasteNext}},
      {{529.9, 20}, PileHit{Bare::pasteNext}},
      {{530, 20}, std::nullopt},
      {{300, 30}, PileHit{Bare::notif}},           // no button: the message part
      {{390, -50}, PileHit{Bare::menu}},           // the front card's target
      {{100, -30}, PileHit{PileHit::Place{"b"}}},  // no hit on the front card: through to the back
      {{100, -10}, PileHit{PileHit::Place{"b"}}},
      {{100, -5}, std::nullopt},  // the back card's max edge
      {{7, -43}, PileHit{PileHit::Place{"b"}}},
      {{20, -110}, PileHit{Bare::pill}},  // 6 outside the pill, within its outset
      {{26, -112}, PileHit{Bare::pill}},
      {{26, -113}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hitAt(l, c.point), c.hit) << c.point.x << "," << c.point.y;
  }
}

TEST(PileHitTesting, ButtonsFadedSlotsAndTargetsOutsideTheirSlot) {
  auto l = layout();
  // Covers y 8 to 36, so the point at y = 20 is on the button and the one at y = 40 falls back to
  // notif.
  l.capsule.button = ui::Rect{300, 8, 100, 28};
  EXPECT_EQ(hitAt(l, {350, 20}), PileHit{Bare::notifButton});
  EXPECT_EQ(hitAt(l, {350, 40}), PileHit{Bare::notif});
  l.slots[1].hit = PileHit{PileHit::Place{"f"}};
  // This target spans y −80 to −70, above the front card's frame, which starts at −60. The slot is
  // skipped before its targets are looked at.
  l.slots[1].targets.push_back({PileHit{Bare::search}, {7, -80, 20, 10}});
  EXPECT_EQ(hitAt(l, {10, -75}), std::nullopt);  // outside the slot's frame
  EXPECT_EQ(hitAt(l, {100, -30}), PileHit{PileHit::Place{"f"}});
  // Exactly 0.5 already counts as faded, so the same point now reaches the back card.
  l.slots[1].opacity = 0.5;
  EXPECT_EQ(hitAt(l, {100, -30}), PileHit{PileHit::Place{"b"}});
}

TEST(PileHitTesting, BesideThePileAndLeavingIt) {
  auto l = layout();
  // The union spans x −110 … 530 and y −112 … 44 (the pill's frame, not its outset).
  EXPECT_FALSE(l.isBesideThePile({535, 0}, 8));
  // The right edge of 530 plus a slack of 8 gives 538: 535 is within it and 539 is beside the
  // pile.
  EXPECT_TRUE(l.isBesideThePile({539, 0}, 8));
  // The pill's frame starts at y = −100, so with no slack it is the hit through the outset that
  // makes this false.
  EXPECT_FALSE(l.isBesideThePile({20, -110}, 0));  // a hit is never beside
  // The carried card is far off to the right. hasLeft ignores it, while isBesideThePile and bounds
  // take it in: x then runs from −110 to 1006, a width of 1116, and y from −300 to 44, a height of
  // 344.
  l.slots.push_back(piece("carried", {600, -300, 406, 36}, std::nullopt, 100));
  EXPECT_TRUE(l.hasLeft({700, -280}, 28));
  // 530 + 28 = 558, so 555 is still within the margin.
  EXPECT_FALSE(l.hasLeft({555, 0}, 28));
  EXPECT_FALSE(l.isBesideThePile({700, -280}, 8));
  EXPECT_EQ(l.bounds(), (ui::Rect{-110, -300, 1116, 344}));
}

TEST(PileHitTesting, CarryIndexIsTheFlooredDistanceClampedToThePlaces) {
  using Side = NotifPlacement::Side;
  PileMetrics broken = metrics();
  broken.places.carryingHeight = -10;
  PileMetrics zero = metrics();
  zero.places.carryingHeight = 0;
  zero.places.gapCarrying = 0;
  struct Case {
    double y;
    Side side;
    int64_t places;
    const PileMetrics* with;
    int64_t index;
  };
  // A finite −1000 is clamped to the 4 places, but −infinity gives 0, because non-finite distances
  // return before the clamp. Likewise −1e300 must be clamped to 9 while still a double, as it
  // doesn't fit an int64_t. A positive y on the up side is a negative distance and gives 0.
  const Case cases[] = {
      {-1, Side::up, 4, &metrics(), 0},     {-46, Side::up, 4, &metrics(), 1},
      {-1000, Side::up, 4, &metrics(), 4},  {20, Side::up, 4, &metrics(), 0},
      {44, Side::down, 4, &metrics(), 0},   {90, Side::down, 4, &metrics(), 1},
      {-1000, Side::up, -2, &metrics(), 0}, {-kInf, Side::up, 4, &metrics(), 0},
      {kNaN, Side::down, 4, &metrics(), 0}, {-100, Side::up, 4, &broken, 0},
      {-100, Side::up, 4, &zero, 0},        {-1e300, Side::up, 9, &metrics(), 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PileLayout::carryIndex({0, c.y}, c.side, c.places, *c.with), c.index) << c.y;
  }
}

TEST(PileHitTesting, CarrySpotOverTheBarTheEndsThePileOrNowhere) {
  // layout() leaves `side` at its default, and the place cases below depend on that being up.
  const auto l = layout();
  PileMetrics zero = metrics();
  zero.places.carryingHeight = 0;
  zero.places.gapCarrying = 0;
  struct Case {
    ui::Point point;
    const PileMetrics* with;
    PileLayout::CarrySpot spot;
  };
  // The point {200, −50} appears twice: with the standard step it is place 1, with a step of 0 it
  // is nowhere. {−50, 20} is in the capsule's frame but outside its notif part, hence end.
  const Case cases[] = {
      {{200, 20}, &metrics(), {Kind::notif}},     {{-50, 20}, &metrics(), {Kind::end}},
      {{200, -50}, &metrics(), {Kind::place, 1}}, {{200, -1}, &metrics(), {Kind::place, 0}},
      {{550, 20}, &metrics(), {Kind::nowhere}},    // beside the bar at its level
      {{200, 60}, &metrics(), {Kind::nowhere}},    // behind the bar
      {{200, -200}, &metrics(), {Kind::nowhere}},  // left the pile
      {{kNaN, -50}, &metrics(), {Kind::nowhere}}, {{200, -kInf}, &metrics(), {Kind::nowhere}},
      {{200, -50}, &zero, {Kind::nowhere}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(l.carrySpot(c.point, 4, *c.with), c.spot) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(PileLayout::CarrySpot{Kind::end}.why(), "end");
  EXPECT_EQ(PileLayout::CarrySpot{Kind::nowhere}.why(), "nowhere");
  EXPECT_FALSE(PileLayout::CarrySpot{Kind::notif}.why().has_value());
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_FALSE((PileLayout::CarrySpot{Kind::place, 2}.why().has_value()));
}

TEST(PileHitTesting, GlassSurfacesLeaveOutBarePieces) {
  auto l = layout();
  EXPECT_EQ(l.glassSurfaces(), 1);
  l.slots.push_back({.id = "lid", .role = {PileSlot::Role::Lid{}}});
  l.slots.push_back({.id = "between", .role = {PileSlot::Role::Between{}}});
  l.slots.push_back({.id = "more", .role = {PileSlot::Role::More{}}});
  // The capsule, the lid and the More slot make 3; Between is left out.
  EXPECT_EQ(l.glassSurfaces(), 3);
}

class PileTargets : public ::testing::Test {
 protected:
  // Every character 6 points wide at the action size (12 × 0.5).
  ui::FakeTextMeasurer measurer;
  PileItem plain{"p", 1, ItemKind::text, "t", std::nullopt, "example.org", false, false};
};

TEST_F(PileTargets, AnActionRowThatFitsStartsAtTheValue) {
  // Set as Next (11 × 6), Add Its Link (12 × 6), Remove (6 × 6).
  const auto targets = PileLayout::actionTargets(measurer, plain, 200, 406, metrics());
  // Each width is the title plus 10 of padding on both sides, 66 + 20 = 86, and neighbours are 2
  // apart: 93 + 86 + 2 = 181. The row ends at 331, within the 406 allowed.
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].rect, (ui::Rect{93, 167, 86, 24}));
  EXPECT_EQ(targets[1].rect, (ui::Rect{181, 167, 92, 24}));
  EXPECT_EQ(targets[2].rect, (ui::Rect{275, 167, 56, 24}));
  EXPECT_EQ(targets[1].hit, (PileHit{PileHit::Action{CardAction::addItsLink, "p"}}));
}

TEST_F(PileTargets, ASqueezedRowStartsAtTheKeyWithItsPaddingHeldWithinBounds) {
  // Titles 174 wide with two fillets: (right − 50 − 178) / 6.
  // Below 258 the least padding still passes `right`: the titles shrink
  // alike, "Set as Next" (66) by (right − 50 − 4 − 30) / 174.
  struct Case {
    double right;
    double padding;
    double title;
  };
  // At 272 the padding is 44 / 6, floored to 7; at 300 it would be 12 but is held at 10. At 246
  // the padding stays at 5 and the title becomes 66 × 162 / 174, floored to 61.
  const Case cases[] = {{246, 5, 61}, {250, 5, 62}, {260, 5, 66}, {300, 10, 66}, {290, 10, 66}, {272, 7, 66}};
  for (const auto& c : cases) {
    const auto targets = PileLayout::actionTargets(measurer, plain, 200, c.right, metrics());
    EXPECT_EQ(targets[0].rect.x, 50) << c.right;
    EXPECT_EQ(targets[0].rect.width, c.title + 2 * c.padding) << c.right;
    EXPECT_LE(targets.back().rect.maxX(), c.right) << c.right;
  }
}

TEST_F(PileTargets, SixActionsOnTheNarrowestCardEndBeforeItsEdge) {
  PileItem six = plain;
  // As a file that can be split, the item has six actions instead of the three of `plain`.
  six.kind = ItemKind::file;
  six.canSplit = true;
  // The deepest place's card is 376 wide at an inset of 22.
  const double right = 420 - 22 - metrics().places.actionsEnd;
  const auto targets = PileLayout::actionTargets(measurer, six, 200, right, metrics());
  ASSERT_EQ(targets.size(), 6u);
  EXPECT_EQ(targets[0].rect.x, 50);
  EXPECT_LE(targets.back().rect.maxX(), right);
  // Squeezing must not make neighbours overlap, or one point would belong to two actions.
  for (size_t i = 1; i < targets.size(); ++i) EXPECT_GE(targets[i].rect.minX(), targets[i - 1].rect.maxX());
}

TEST_F(PileTargets, SplitTargetsAlwaysEndWithTheConfirm) {
  const ui::Rect card{7, 100, 406, 67};
  const auto targets =
      PileLayout::splitTargets(measurer, plain, {SplitAt::comma, {"one"}}, card, metrics());
  // Three separators and the confirm. There is only one piece, so nothing can be split, yet the
  // confirm keeps its place and its hit.
  ASSERT_EQ(targets.size(), 4u);
  // "Split at each" is 13 × 6 = 78 wide; "Line" 4 × 6 + 20.
  EXPECT_EQ(targets[0].rect, (ui::Rect{171, 135, 44, 24}));
  // 171 + 44 = 215: the separators touch, without the gap of 2 that action rows have.
  EXPECT_EQ(targets[1].rect.x, 215);
  EXPECT_EQ(targets[2].hit, (PileHit{PileHit::SplitAtHit{SplitAt::comma, "p"}}));
  // "Nothing to split": 16 × 6 + 20 = 116, ending 14 before the card's edge.
  EXPECT_EQ(targets[3].rect, (ui::Rect{283, 135, 116, 24}));
  EXPECT_EQ(targets[3].hit, (PileHit{PileHit::SplitConfirm{"p"}}));
}

TEST_F(PileTargets, LidTargetsFollowTheListedCommands) {
  const std::vector<LidCommand> listed{LidCommand::pasteAll, LidCommand::fillForward};
  const auto targets = PileLayout::lidTargets(measurer, listed, 23, -39, 374, true, metrics());
  ASSERT_EQ(targets.size(), 3u);
  // Title size 13: 6.5 per character; "Paste All" 58.5 → 59 + 9, then "Fill Forward…" 85 + 18.
  EXPECT_EQ(targets[0].rect, (ui::Rect{57, -36, 68, 26}));
  // The first command is padded by 9 once and the later one on both sides; 57 + 68 + 2 = 127 gives
  // its x.
  EXPECT_EQ(targets[1].rect, (ui::Rect{127, -36, 103, 26}));
  EXPECT_EQ(targets[2].rect, (ui::Rect{368, -35, 24, 24}));
  EXPECT_EQ(targets[2].hit, PileHit{Bare::menu});
  // The menu target depends on the flag alone: it stays when no commands are listed and goes when
  // the flag is false.
  EXPECT_EQ(PileLayout::lidTargets(measurer, {}, 23, -39, 374, true, metrics()).size(), 1u);
  EXPECT_TRUE(PileLayout::lidTargets(measurer, {}, 23, -39, 374, false, metrics()).empty());
}

}  // namespace
}  // namespace pile_hit_testing_test
}  // namespace tavilune::kit
