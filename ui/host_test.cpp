/*
 * Checks how a Host shows the change from one laid-out tree to the next. Where a test uses a Host,
 * its first update sets a baseline and later ones change the tree, with or without a curve. Frames
 * are then read with frameAt at offsets from now(). The virtual clock is not advanced here, so an
 * update starts at now() and an offset is the time into its animation. Nodes are found by the end
 * of their identity, so the ids and the order of modifiers in the sample trees matter to the
 * lookups.
 */
#include "ui/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::ui {
namespace host_test {
namespace {

// The id sits directly on the fill, so the shape is the "/0" child that fillOf looks up. x goes
// into the padding outside the id, so changing it moves the swatch without changing its identity.
Node swatch(RGBA color, double x) {
  return Fill(Shape::rectangle(), color).id("swatch").frame(10, 10).offset(0, 0).padding(EdgeInsets{0, x, 0, 0});
}

// Only for trees that hold a swatch with a solid fill: the lookup is not checked for null, and
// std::get throws on another kind of node or fill.
RGBA fillOf(const LaidOut& tree) {
  const LaidOut* n = findSuffix(tree, "#swatch/0");
  return std::get<RGBA>(*std::get<node::ShapeView>(n->node->kind).fill);
}

class HostTest : public ::testing::Test {
 protected:
  // A Host keeps references to both of these, so they live in the fixture and outlast the Host
  // made in a test's body.
  platform::VirtualClock clock;
  FakeTextMeasurer measurer;
  double now() const { return clock.uptimeSeconds(); }
};

TEST_F(HostTest, ColourChangesFollowTheCurveOverItsDuration) {
  Host host(clock, measurer, {100, 10});
  host.update(swatch(RGBA::unit(0, 0, 0, 1), 0), {});
  host.update(swatch(RGBA::unit(1, 0, 0, 1), 0), {}, Curve::linear(0.2));
  // Red runs from 0 to 1 over 0.2 s, so 0.1 s in is half way and 0.05 s a quarter.
  EXPECT_NEAR(fillOf(host.frameAt(now() + 0.1)).red, 0.5, 1e-9);
  EXPECT_NEAR(fillOf(host.frameAt(now() + 0.05)).red, 0.25, 1e-9);
  // Past the end the target colour itself is expected, with no rounding left over.
  EXPECT_EQ(fillOf(host.frameAt(now() + 0.3)).red, 1);
}

TEST_F(HostTest, WithoutATransactionChangesShowAtOnce) {
  Host host(clock, measurer, {100, 10});
  host.update(swatch(RGBA::black(1), 0), {});
  host.update(swatch(RGBA::white(1), 0), {});
  EXPECT_EQ(fillOf(host.frameAt(now())), RGBA::white(1));
}

TEST_F(HostTest, EaseCurvesAtChosenTimes) {
  EXPECT_NEAR(Curve::linear(1).progress(0.25), 0.25, 1e-12);
  EXPECT_GT(Curve::easeOut(1).progress(0.5), 0.5);
  EXPECT_LT(Curve::easeIn(1).progress(0.5), 0.5);
  EXPECT_NEAR(Curve::easeInOut(1).progress(0.5), 0.5, 1e-6);
  // Progress has to be exactly 1 at the duration, or the last step would stop short of the target.
  EXPECT_EQ(Curve::easeOut(0.2).progress(0.2), 1);
  const Curve bouncy = Curve::spring(0.3, 0.5);
  double peak = 0;
  // The overshoot has no fixed time here, so the curve is sampled every 5 ms for its highest
  // point.
  for (double t = 0; t < bouncy.duration; t += 0.005) peak = std::max(peak, bouncy.progress(t));
  EXPECT_GT(peak, 1.0);  // an underdamped spring overshoots
  EXPECT_EQ(bouncy.progress(bouncy.duration), 1);
  const Curve critical = Curve::spring(0.3, 1);
  // With the second argument at 1 the spring must not pass its goal; the margin only absorbs
  // rounding.
  for (double t = 0; t < critical.duration; t += 0.005) EXPECT_LE(critical.progress(t), 1.0 + 1e-12);
}

TEST_F(HostTest, AnimationModifierAnimatesOnlyWhenItsValueChanges) {
  Host host(clock, measurer, {100, 10});
  auto tree = [](RGBA c, std::string value) {
    return Fill(Shape::rectangle(), c).id("swatch").frame(10, 10).animation(Curve::linear(1), value);
  };
  host.update(tree(RGBA::black(1), "a"), {});
  host.update(tree(RGBA::white(1), "a"), {});  // same value: no animation
  EXPECT_EQ(fillOf(host.frameAt(now() + 0.5)), RGBA::white(1));
  // The value goes from "a" to "b", so the modifier's own curve applies although update gets none:
  // white to black is at 0.5 after half of its second.
  host.update(tree(RGBA::black(1), "b"), {});
  EXPECT_NEAR(fillOf(host.frameAt(now() + 0.5)).red, 0.5, 1e-9);
}

TEST_F(HostTest, TransactionModifierClearsTheAnimation) {
  Host host(clock, measurer, {100, 10});
  auto tree = [](RGBA c) { return Fill(Shape::rectangle(), c).id("swatch").frame(10, 10).transaction(std::nullopt); };
  host.update(tree(RGBA::black(1)), {});
  // The cleared transaction on the node wins over the curve given to update; otherwise the fill
  // would be mid-grey at 0.5 s.
  host.update(tree(RGBA::white(1)), {}, Curve::linear(1));
  EXPECT_EQ(fillOf(host.frameAt(now() + 0.5)), RGBA::white(1));
}

TEST_F(HostTest, FramesMoveAndRemovedNodesFadeOut) {
  Host host(clock, measurer, {100, 10});
  // Aligned top-leading so the row starts at x 0 whatever its width, and the swatch's x is its
  // padding alone.
  host.update(HStack({swatch(RGBA::black(1), 0), Fill(Shape::rectangle(), RGBA::black(1)).frame(5, 5).id("gone")}, 0)
                  .frame(100, 10, Alignment::topLeading()), {});
  host.update(HStack({swatch(RGBA::black(1), 40)}, 0).frame(100, 10, Alignment::topLeading()), {}, Curve::linear(1));
  const LaidOut half = host.frameAt(now() + 0.5);
  // The padding goes from 0 to 40, so half way the swatch stands at 20.
  EXPECT_NEAR(findSuffix(half, "#swatch")->frame.x, 20, 1e-9);
  const LaidOut* ghost = findSuffix(half, "#gone");
  ASSERT_NE(ghost, nullptr);
  EXPECT_NEAR(ghost->presentedOpacity, 0.5, 1e-9);
  EXPECT_TRUE(host.animating(now() + 0.5));
  // The end is exclusive: at exactly one second the ghost is gone and nothing counts as animating.
  EXPECT_EQ(findSuffix(host.frameAt(now() + 1), "#gone"), nullptr);
  EXPECT_FALSE(host.animating(now() + 1));
}

TEST_F(HostTest, InsertedNodesFadeInAndIdentityByIdReplaces) {
  Host host(clock, measurer, {100, 10});
  host.update(ZStack({Fill(Shape::rectangle(), RGBA::black(1)).id("one")}), {});
  // Same place and same look, but another id, so this is a removal and an insertion that
  // cross-fade: at a quarter of the time the new one is at 0.25 and the old one at 0.75.
  host.update(ZStack({Fill(Shape::rectangle(), RGBA::black(1)).id("two")}), {}, Curve::linear(1));
  const LaidOut at = host.frameAt(now() + 0.25);
  EXPECT_NEAR(findSuffix(at, "#two")->presentedOpacity, 0.25, 1e-9);
  EXPECT_NEAR(findSuffix(at, "#one")->presentedOpacity, 0.75, 1e-9);
}

// A hosted view that only counts its updates. The Host holds what make returns as a
// shared_ptr<void> and hands it back as void*, so the cast in update holds only while make returns
// an Instance.
struct Counting final : HostedView {
  struct Instance {
    int updates = 0;
  };
  std::type_index type() const override { return typeid(Counting); }
  std::shared_ptr<void> make() const override { return std::make_shared<Instance>(); }
  void update(void* instance, const Environment&) const override { ++static_cast<Instance*>(instance)->updates; }
  void draw(void*, Canvas&, const Rect&, const Environment&) const override {}
};

TEST_F(HostTest, HostedViewIsMadeOncePerIdentityAndUpdatedEachTime) {
  Host host(clock, measurer, {10, 10});
  auto hosted = std::make_shared<Counting>();
  host.update(HostedNode(hosted), {});
  host.update(HostedNode(hosted), {});
  EXPECT_EQ(host.hostedMade(), 1);
  // The update that makes the instance also updates it, so two rounds give 2.
  EXPECT_EQ(static_cast<Counting::Instance*>(host.target().hosted.get())->updates, 2);
  // The id gives the same view object a new identity, and with it a new instance.
  host.update(HostedNode(hosted).id("elsewhere"), {});
  EXPECT_EQ(host.hostedMade(), 2);
}

// Two 40-point slots; the marked one carries a tagged highlight behind it.
Node slots(int marked) {
  // With no spacing, slot i starts at 40 * i, so the highlight stands at x 0 or 40.
  std::vector<Node> row;
  for (int i = 0; i < 2; ++i) {
    Node slot = Fill(Shape::rectangle(), RGBA::clear()).frame(40, 10);
    if (i == marked) slot = slot.background(Fill(Shape::rectangle(), RGBA::black(1)).matchedGeometry("mark"));
    row.push_back(slot);
  }
  return HStack(row, 0).frame(80, 10, Alignment::topLeading());
}

// The first matched node, parents before children, or null. It points into the given tree, which
// must outlive it.
const LaidOut* mark(const LaidOut& tree) {
  std::function<const LaidOut*(const LaidOut&)> find = [&](const LaidOut& n) -> const LaidOut* {
    if (std::holds_alternative<node::MatchedGeometry>(n.node->kind)) return &n;
    for (const auto& c : n.children)
      if (const auto* f = find(c)) return f;
    return nullptr;
  };
  return find(tree);
}

TEST_F(HostTest, AMatchedNodeMovesFromWhereItsTagWasAndNeitherFades) {
  Host host(clock, measurer, {80, 10});
  host.update(slots(0), {});
  host.update(slots(1), {}, Curve::linear(0.2));
  const LaidOut mid = host.frameAt(now() + 0.1);
  ASSERT_NE(mark(mid), nullptr);
  // Half way from slot 0 at x 0 to slot 1 at x 40.
  EXPECT_DOUBLE_EQ(mark(mid)->frame.x, 20);
  EXPECT_DOUBLE_EQ(mark(mid)->children[0].frame.x, 20);  // the fill below it moves with it
  EXPECT_EQ(mark(mid)->presentedOpacity, 1);
  int marks = 0;
  std::function<void(const LaidOut&)> count = [&](const LaidOut& n) {
    marks += std::holds_alternative<node::MatchedGeometry>(n.node->kind);
    for (const auto& c : n.children) count(c);
  };
  count(mid);
  EXPECT_EQ(marks, 1);  // no ghost of the old one fading out
  EXPECT_DOUBLE_EQ(mark(host.frameAt(now() + 0.3))->frame.x, 40);

  // Without an animation it is at its new place at once.
  host.update(slots(0), {});
  EXPECT_DOUBLE_EQ(mark(host.frameAt(now()))->frame.x, 0);
}

TEST_F(HostTest, OffsetsMoveWithTheCurveUnlessTheirTransactionIsCleared) {
  Host host(clock, measurer, {100, 100});
  const auto tree = [](double x, double y, bool still) {
    Node piece = Fill(Shape::rectangle(), RGBA::black(1)).frame(10, 10).offset(x, y);
    if (still) piece = piece.transaction(std::nullopt);
    return ZStack({piece.id("piece")}, Alignment::topLeading());
  };
  const auto shiftAt = [&](double seconds) {
    const LaidOut frame = host.frameAt(now() + seconds);
    // The id may have a transaction wrapper between it and the offset, so this goes down first
    // children until the offset turns up.
    const LaidOut* n = findSuffix(frame, "#piece");
    while (n && !std::holds_alternative<node::Offset>(n->node->kind)) n = n->children.empty() ? nullptr : &n->children[0];
    if (!n) return Vector{-1, -1};
    const auto& o = std::get<node::Offset>(n->node->kind);
    return Vector{o.x, o.y};
  };
  host.update(tree(0, 40, false), {});
  host.update(tree(20, 0, false), {}, Curve::linear(1));
  // From (0, 40) to (20, 0), a quarter of the way is 0 + 5 and 40 - 10.
  EXPECT_EQ(shiftAt(0.25), (Vector{5, 30}));
  EXPECT_EQ(shiftAt(1), (Vector{20, 0}));
  // Sets a baseline that already has the transaction modifier, so the next update changes the
  // offset alone. If it animated, the offset would be (30, 15) at a quarter.
  host.update(tree(20, 0, true), {});
  host.update(tree(60, 60, true), {}, Curve::linear(1));
  EXPECT_EQ(shiftAt(0.25), (Vector{60, 60}));
}

TEST_F(HostTest, AnAnimatableOpacityFollowsItsNumberFrameByFrame) {
  Host host(clock, measurer, {100, 10});
  // Hidden up to 40, then growing in over the next 20.
  const auto tree = [](double room) {
    return Fill(Shape::rectangle(), RGBA::black(1))
        .frame(10, 10)
        .animatableOpacity(room, [](double r) { return std::clamp((r - 40) / 20, 0.0, 1.0); })
        .id("words");
  };
  const auto shownAt = [&](double seconds) {
    const LaidOut frame = host.frameAt(now() + seconds);
    const auto& a = std::get<node::AnimatableOpacity>(findSuffix(frame, "#words/0")->node->kind);
    // The opacity is worked out from the number shown in that frame, not from the target's.
    return std::pair{a.value, a.opacity(a.value)};
  };
  host.update(tree(0), {});
  host.update(tree(100), {}, Curve::linear(1));
  struct Case {
    double seconds, room, opacity;
  };
  // Linear in the number, so not linear in time: nothing shows for 0.4 s.
  const Case cases[] = {{0, 0, 0}, {0.3, 30, 0}, {0.5, 50, 0.5}, {0.6, 60, 1}, {2, 100, 1}};
  for (const Case& c : cases) {
    // At 0.5 s the number is 50 and the opacity (50 - 40) / 20 = 0.5; at 0.3 s it is 30, still
    // clamped to 0, where a fade of the opacity itself would show 0.3.
    const auto [room, opacity] = shownAt(c.seconds);
    EXPECT_NEAR(room, c.room, 1e-9) << c.seconds;
    EXPECT_NEAR(opacity, c.opacity, 1e-9) << c.seconds;
  }
  // Without an animation the number jumps.
  host.update(tree(45), {});
  // 45 gives (45 - 40) / 20 = 0.25 at once.
  EXPECT_NEAR(shownAt(0.1).second, 0.25, 1e-9);
}

}  // namespace
}  // namespace host_test
}  // namespace tavilune::ui
