/*
 * Checks the bar's geometry and the operations that move whole layouts, using hand-made slots with
 * round numbers. The capsule is tested for each arrangement of the ends and for pulls short of, at
 * and past the limits. Pulling, blending and shifting are then tested on a few slots each, with
 * targets included because they must travel with their frames. Expected values follow from the
 * standard metrics, so a change there can alter them.
 */
#include <gtest/gtest.h>

#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {
namespace pile_motion_test {
namespace {

const PileMetrics& metrics() {
  return PileMetrics::standard();
}

// The role defaults to a rim, which does not fade in a pull unless its id begins with "more#".
PileSlot card(std::string id, ui::Rect frame, double z,
              PileSlot::Role role = {PileSlot::Role::Rim{}}) {
  return {.id = std::move(id), .role = std::move(role), .frame = frame, .z = z};
}

TEST(PileCapsule, EndZonesByEndsAndPull) {
  struct Case {
    PileScene::Ends ends;
    std::optional<double> travel;
    double flowX, pasteX, zone;
    std::vector<double> fillets;
    bool words;
  };
  // The last case has a zone of 1, narrower than the full fillet of 2, so the fillet shrinks as
  // well: flow starts at -1 - 1 = -2 and paste at 420 + 1 = 421. A travel of -5 closes both zones,
  // and the parts meet at the message's edges.
  const Case cases[] = {
      {PileScene::Ends::both, std::nullopt, -110, 422, 108, {-2, 420}, true},
      {PileScene::Ends::left, std::nullopt, -220, -110, 108, {-112, -2}, true},
      {PileScene::Ends::right, std::nullopt, 532, 422, 108, {420, 530}, true},
      {PileScene::Ends::both, 80, -56, 422, 54, {-2, 420}, false},
      {PileScene::Ends::both, -5, 0, 420, 0, {0, 420}, false},
      {PileScene::Ends::both, 400, -110, 422, 108, {-2, 420}, true},
      {PileScene::Ends::both, 160.0 / 108, -2, 421, 1, {-1, 420}, false},
  };
  for (const auto& c : cases) {
    PileScene scene;
    scene.ends = c.ends;
    scene.travel = c.travel;
    const auto capsule = PileLayout::capsuleFor(scene, metrics());
    EXPECT_DOUBLE_EQ(capsule.flow.x, c.flowX);
    EXPECT_DOUBLE_EQ(capsule.paste.x, c.pasteX);
    EXPECT_DOUBLE_EQ(capsule.zone, c.zone);
    ASSERT_EQ(capsule.fillets.size(), 2u);
    EXPECT_DOUBLE_EQ(capsule.fillets[0], c.fillets[0]);
    EXPECT_DOUBLE_EQ(capsule.fillets[1], c.fillets[1]);
    EXPECT_EQ(capsule.showsWords, c.words);
  }
  // A default scene has both ends and no travel: 420 for the message plus 2 + 108 on either side
  // makes 640.
  const auto open = PileLayout::capsuleFor(PileScene{}, metrics());
  EXPECT_EQ(open.notif, (ui::Rect{0, 0, 420, 44}));
  EXPECT_EQ(open.frame, (ui::Rect{-110, 0, 640, 44}));
  EXPECT_EQ(open.frame.width, metrics().notif.widthOpen);
  EXPECT_EQ(open.switchFrame, (ui::Rect{-98, 12, 44, 20}));
  // Only geometry is filled in here; these stay unset.
  EXPECT_FALSE(open.button || open.seat || open.takes);
}

TEST(PileMotion, PullingPressesFarPiecesTowardTheBarAndFadesThem) {
  PileSlot lid = card("lid", {23, -231, 374, 32}, 5, {PileSlot::Role::Lid{}});
  lid.targets = {{PileHit{PileHit::Bare::menu}, {300, -227, 24, 24}}};
  // The two rims share a frame and are pushed equally, so only their ids can explain the different
  // opacities.
  const std::vector<PileSlot> slots{card("c1", {7, -43, 406, 38}, 29, {PileSlot::Role::Covered{}}),
                                    lid, card("more#rim1", {20, -200, 300, 14}, 5.9),
                                    card("deck#rim1", {20, -200, 300, 14}, 5.9)};
  const auto pulled = PileLayout::pulled(slots, 100, true, metrics());
  // Its far edge is 43 from the bar, inside the pull of 100, so it does not move.
  EXPECT_EQ(pulled[0].frame, slots[0].frame);
  // The far edge at 231 is 131 beyond the pull: the top goes from -231 to -100, and the target
  // from -227 to -96.
  EXPECT_EQ(pulled[1].frame, (ui::Rect{23, -100, 374, 32}));
  EXPECT_EQ(pulled[1].targets[0].rect, (ui::Rect{300, -96, 24, 24}));
  EXPECT_EQ(pulled[1].opacity, 0);
  EXPECT_EQ(pulled[2].opacity, 0);  // a rim of the more card fades
  EXPECT_EQ(pulled[3].opacity, 1);  // a deck's rim does not

  // Down: the far edge is the bottom; 15 beyond the pull fades half way.
  const auto down = PileLayout::pulled({card("lid", {0, 100, 10, 59}, 5, {PileSlot::Role::Lid{}})},
                                       100, false, metrics());
  // The bottom edge at 159 lies 115 past the bar's height of 44, which is 15 more than the travel.
  EXPECT_EQ(down[0].frame.y, 85);
  EXPECT_DOUBLE_EQ(down[0].opacity, 0.5);
}

TEST(PileMotion, BlendingPairsSlotsByIdAndFadesTheUnpaired) {
  PileLayout a, b;
  a.reach = 100;
  b.reach = 200;
  // The zones serve as marks here, showing which layout the capsule was taken from.
  a.capsule.zone = 1;
  b.capsule.zone = 2;
  PileSlot inA = card("x", {7, -43, 406, 38}, 29);
  inA.targets = {{PileHit{PileHit::Bare::more}, {10, -40, 5, 5}}};
  a.slots = {inA, card("onlyA", {0, 0, 1, 1}, 50)};
  b.slots = {card("x", {13, -84, 394, 36}, 28), card("onlyB", {0, 0, 1, 1}, 1)};

  const auto quarter = PileLayout::blend(a, b, 0.25);
  ASSERT_EQ(quarter.slots.size(), 3u);
  // Sorted by z the order is 1, 29, 50; the pair keeps 29 from the nearer layout.
  EXPECT_EQ(quarter.slots[0].id, "onlyB");
  EXPECT_DOUBLE_EQ(quarter.slots[0].opacity, 0.25);
  EXPECT_EQ(quarter.slots[1].id, "x");
  // A quarter of the way from 7 to 13 is 8.5, and the target moves by the same 1.5, from 10 to
  // 11.5.
  EXPECT_DOUBLE_EQ(quarter.slots[1].frame.x, 8.5);
  EXPECT_DOUBLE_EQ(quarter.slots[1].frame.y, -53.25);
  EXPECT_DOUBLE_EQ(quarter.slots[1].targets[0].rect.x, 11.5);
  EXPECT_DOUBLE_EQ(quarter.slots[2].opacity, 0.75);
  EXPECT_EQ(quarter.capsule.zone, 1);
  EXPECT_DOUBLE_EQ(quarter.reach, 125);
  // The halfway point already belongs to the second layout.
  EXPECT_EQ(PileLayout::blend(a, b, 0.5).capsule.zone, 2);

  EXPECT_EQ(PileLayout::blend(a, b, 1), b);
  EXPECT_EQ(PileLayout::blend(a, b, 0), a);
  EXPECT_EQ(PileLayout::blend(a, b, -1), a);
  // NaN must not reach the interpolation, where it would spoil each frame.
  EXPECT_EQ(PileLayout::blend(a, b, std::nan("")), a);
}

TEST(PileMotion, ShiftingMovesSlotsAwayFromTheBar) {
  PileLayout up;
  PileSlot piece = card("x", {0, -50, 10, 10}, 1);
  piece.targets = {{PileHit{PileHit::Bare::menu}, {0, -50, 5, 5}}};
  up.slots = {piece};
  // The side is left at its default, which opens up, so moving away from the bar lowers y from -50
  // to -62. Opening down, the same shift raises it to -38.
  EXPECT_EQ(up.shifted(12).slots[0].frame.y, -62);
  EXPECT_EQ(up.shifted(12).slots[0].targets[0].rect.y, -62);
  EXPECT_EQ(up.shifted(0), up);
  PileLayout down = up;
  down.side = NotifPlacement::Side::down;
  EXPECT_EQ(down.shifted(12).slots[0].frame.y, -38);
  EXPECT_EQ(down.shifted(12).capsule, down.capsule);
}

}  // namespace
}  // namespace pile_motion_test
}  // namespace tavilune::kit
