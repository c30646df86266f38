// The open pile drawn: pieces in stacking order, cut at the bar's facing
// edge, the carried card above the bar and never animated, and the group
// cross-faded on a new placement while motion is reduced.
#include "kit/Interface/pile_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/rim_shape.h"
#include "kit/Interface/testing/sample_pile.h"
#include "platform/virtual_clock.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace pile_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
using Role = PileSlot::Role;
using Side = NotifPlacement::Side;

const PileMetrics& M() { return PileMetrics::standard(); }
const ui::FakeTextMeasurer& fake() {
  static const ui::FakeTextMeasurer m;
  return m;
}

constexpr ui::Point kOrigin{120, 300};
constexpr ui::Size kView{800, 600};

PileSlot card(std::string id, ui::Rect frame, double z = 0, int64_t number = 2) {
  return PileSlot{.id = std::move(id), .role = {Role::Place{PileRow{testing::numberedCopy("Copy", number)}}},
                  .frame = frame, .z = z, .place = 1, .elevation = PileElevation::near, .radius = 10};
}

// A bar whose message part spans pile x 0 to 324, with both end zones.
PileLayout pile(std::vector<PileSlot> slots, Side side = Side::up) {
  PileLayout layout;
  layout.slots = std::move(slots);
  layout.capsule = {.frame = {-108, 0, 540, 44}, .notif = {0, 0, 324, 44}, .flow = {-108, 0, 108, 44},
                    .paste = {324, 0, 108, 44}, .fillets = {-1, 324}, .zone = 108, .showsWords = true};
  layout.side = side;
  return layout;
}

PileView drawn(PileLayout layout, ui::Point origin = kOrigin) {
  return PileView(std::move(layout), NotifContent::of({NotifState::FlowOff{}}), std::nullopt, PileFace{}, origin, {},
                  M(), fake());
}

ui::Environment solid(bool reduceMotion = false) {
  ui::Environment env;
  env.reduceMotion = reduceMotion;
  env.set<GlassMatterKey>(GlassMatter::solid);
  env.set<GlassLookKey>(GlassLook::solid());
  return env;
}

// Where, in drawing order, the first fill covering `rect` (in the view) lies.
std::ptrdiff_t drawnAt(const ui::RecordingCanvas& canvas, const ui::Rect& rect) {
  const auto fills = canvas.entries(Op::Fill);
  for (size_t i = 0; i < fills.size(); ++i) {
    const ui::Rect b = fills[i].bounds;
    if (std::abs(b.minX() - rect.minX()) < 0.5 && std::abs(b.minY() - rect.minY()) < 0.5 &&
        std::abs(b.width - rect.width) < 0.5 && std::abs(b.height - rect.height) < 0.5)
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

ui::Rect inView(const ui::Rect& r, ui::Point origin = kOrigin) { return r.offset(origin.x, origin.y); }

TEST(PileView, PiecesStandByTheirZAndTheCarriedOnesAboveTheBar) {
  const PileSlot carried = card(PileView::carriedID, {30, 4, 200, 38}, 100, 9);
  const PileSlot behind = card(PileView::carriedID, {60, -20, 200, 38}, -1, 8);
  const PileSlot front = card("front", {0, -100, 300, 40}, 2, 2);
  const PileSlot back = card("back", {10, -92, 280, 40}, 1, 3);
  const PileSlot later = card("later", {20, -60, 260, 40}, 1, 4);
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(drawn(pile({carried, front, back, later, behind}))), solid(), kView, fake()), canvas);
  const auto at = [&](const PileSlot& s) { return drawnAt(canvas, inView(s.frame)); };
  const std::ptrdiff_t bar = drawnAt(canvas, inView(pile({}).capsule.frame));
  for (const auto* s : {&carried, &behind, &front, &back, &later}) ASSERT_GE(at(*s), 0) << s->id << s->z;
  ASSERT_GE(bar, 0);
  EXPECT_LT(at(back), at(later));  // equal z: the later in the list in front
  EXPECT_LT(at(later), at(front));
  EXPECT_LT(at(front), bar);
  EXPECT_LT(bar, at(carried));
  EXPECT_LT(at(behind), at(back));  // a carried card below 0 lies behind the pile
}

TEST(PileView, ThePileIsCutAtTheBarsFacingEdgeAndTheCarriedCardIsNot) {
  // Pieces right of the bar, so nothing else is drawn where they cross its edge.
  const struct {
    const char* name;
    Side side;
    double edge;  // the facing edge's layout y
  } cases[] = {{"up", Side::up, 0}, {"down", Side::down, 44}};
  for (const auto& c : cases) {
    const PileSlot crossing = card("crossing", {440, c.edge - 20, 80, 40}, 50);
    const PileSlot carried = card(PileView::carriedID, {540, c.edge - 20, 80, 40}, 100);
    ui::CairoCanvas canvas(kView, 1);
    ui::draw(ui::layout(ui::view(drawn(pile({crossing, carried}, c.side))), solid(), kView, fake()), canvas);
    const double pileSide = c.side == Side::up ? -10 : 10;
    const auto alpha = [&](double x, double y) { return canvas.pixel(int(kOrigin.x + x), int(kOrigin.y + y)).alpha; };
    EXPECT_GT(alpha(480, c.edge + pileSide), 0.9) << c.name;
    EXPECT_EQ(alpha(480, c.edge - pileSide), 0) << c.name;
    EXPECT_EQ(alpha(480, c.edge - 0.5 * pileSide), 0) << c.name;
    EXPECT_GT(alpha(580, c.edge + pileSide), 0.9) << c.name;
    EXPECT_GT(alpha(580, c.edge - pileSide), 0.9) << c.name;
  }
}

TEST(PileView, TheMaskReachesFarPastTheGroupOnItsOpenSides) {
  const ui::Rect bounds{0, 0, 800, 600};
  EXPECT_EQ(PileView::beyondTheNotif(Side::up, 300).path(bounds).bounds(), (ui::Rect{-4000, -4000, 8800, 4300}));
  EXPECT_EQ(PileView::beyondTheNotif(Side::down, 344).path(bounds).bounds(), (ui::Rect{-4000, 344, 8800, 4600}));
  EXPECT_NE(PileView::beyondTheNotif(Side::up, 300), PileView::beyondTheNotif(Side::up, 301));
  EXPECT_EQ(PileView::beyondTheNotif(Side::up, 300), PileView::beyondTheNotif(Side::up, 300));
}

ui::Shape rim(double radius, bool farSideUp, double amount) { return InsetRim{radius, farSideUp, amount}.shape(); }

TEST(PileView, CutsAtEdgesApartByLessThanAMillionthAreNotTakenForOneAnother) {
  // Shapes of equal names are taken for one outline.
  EXPECT_NE(PileView::beyondTheNotif(Side::up, 300), PileView::beyondTheNotif(Side::up, 300.0000001));
  EXPECT_NE(PileView::beyondTheNotif(Side::down, 0.1), PileView::beyondTheNotif(Side::down, 0.1000000004));
  EXPECT_NE(rim(9, true, 0), rim(9.0000001, true, 0));
  EXPECT_NE(rim(9, true, 1), rim(9, true, 1.0000001));
  EXPECT_EQ(rim(9, true, 0.5), rim(9, true, 0.5));
  EXPECT_NE(rim(9, true, 0.5), rim(9, false, 0.5));
}

TEST(PileView, UnderReduceMotionOnlyANewPlacementReplacesTheGroup) {
  const PileLayout base = pile({card("a", {0, -60, 300, 40}), card("b", {0, -110, 300, 40})});
  const auto changed = [&](const std::function<void(PileSlot&)>& change) {
    PileLayout l = base;
    change(l.slots[0]);
    return l;
  };
  PileLayout renamed = base;
  renamed.slots[1].id = "c";
  PileLayout fewer = base;
  fewer.slots.pop_back();
  const struct {
    const char* name;
    PileLayout layout;
    bool replaced;
  } cases[] = {
      {"wider", changed([](PileSlot& s) { s.frame.width = 320; }), false},
      {"fainter", changed([](PileSlot& s) { s.opacity = 0.4; }), false},
      {"in front", changed([](PileSlot& s) { s.z = 3; }), false},
      {"another role", changed([](PileSlot& s) { s.role = {Role::Covered{}}; }), false},
      {"moved left", changed([](PileSlot& s) { s.frame.x = 4; }), true},
      {"moved up", changed([](PileSlot& s) { s.frame.y = -64; }), true},
      {"taller", changed([](PileSlot& s) { s.frame.height = 44; }), true},
      {"renamed", renamed, true},
      {"one fewer", fewer, true},
  };
  const PileView before = drawn(base);
  for (const auto& c : cases) {
    const PileView after = drawn(c.layout);
    EXPECT_EQ(after.identity(true) != before.identity(true), c.replaced) << c.name;
    EXPECT_EQ(after.identity(false), 0) << c.name;
  }
}

TEST(PileView, ASlotMovesWithTheLandingSpringAndTheCarriedCardJumps) {
  platform::VirtualClock clock;
  ui::Host host(clock, fake(), kView);
  const auto scene = [](double y, double carriedX) {
    return pile({card("a", {0, y, 300, 40}), card(PileView::carriedID, {carriedX, 10, 200, 38}, 100)});
  };
  host.update(ui::view(drawn(scene(-60, 0))), solid());
  const auto& landing = M().motion.landing;
  const ui::Curve spring = ui::Curve::spring(landing.response, landing.damping);
  host.update(ui::view(drawn(scene(-110, 80))), solid(), spring);
  const double t = clock.uptimeSeconds();
  // Pile pieces are keyed by id, the carried card is named by it.
  const auto offset = [&](double seconds, const std::string& identity) {
    const ui::LaidOut frame = host.frameAt(t + seconds);
    const ui::LaidOut* n = ui::findSuffix(frame, identity);
    while (n && !std::holds_alternative<ui::node::Offset>(n->node->kind))
      n = n->children.empty() ? nullptr : &n->children[0];
    if (!n) {
      ADD_FAILURE() << identity;
      return ui::Vector{};
    }
    const auto& o = std::get<ui::node::Offset>(n->node->kind);
    return ui::Vector{o.x, o.y};
  };
  const double p = spring.progress(0.1);
  ASSERT_GT(p, 0.1);
  ASSERT_LT(p, 1);
  EXPECT_NEAR(offset(0.1, "/k:a").dy, kOrigin.y - 60 + (-110 + 60) * p, 1e-9);
  EXPECT_EQ(offset(0.1, "/k:a").dx, kOrigin.x);
  EXPECT_EQ(offset(0.1, "#carried"), (ui::Vector{kOrigin.x + 80, kOrigin.y + 10}));
  EXPECT_NEAR(offset(spring.duration, "/k:a").dy, kOrigin.y - 110, 1e-9);
}

TEST(PileView, UnderReduceMotionANewPlacementCrossFadesTheGroup) {
  platform::VirtualClock clock;
  ui::Host host(clock, fake(), kView);
  const PileView before = drawn(pile({card("a", {0, -60, 300, 40})}));
  const PileView after = drawn(pile({card("a", {0, -110, 300, 40})}));
  host.update(ui::view(before), solid(true));
  const ui::Curve fade = ui::Curve::easeInOut(M().motion.reduced);
  host.update(ui::view(after), solid(true), fade);
  const double t = clock.uptimeSeconds();
  const std::string oldGroup = "#pile-" + std::to_string(before.identity(true));
  const std::string newGroup = "#pile-" + std::to_string(after.identity(true));
  for (const double at : {0.03, 0.075, 0.12}) {
    const ui::LaidOut frame = host.frameAt(t + at);
    const double p = fade.progress(at);
    const ui::LaidOut* fadingIn = ui::findSuffix(frame, newGroup);
    const ui::LaidOut* fadingOut = ui::findSuffix(frame, oldGroup);
    ASSERT_NE(fadingIn, nullptr) << at;
    ASSERT_NE(fadingOut, nullptr) << at;
    EXPECT_NEAR(fadingIn->presentedOpacity, p, 1e-9) << at;
    EXPECT_NEAR(fadingOut->presentedOpacity, 1 - p, 1e-9) << at;
  }
  EXPECT_EQ(ui::findSuffix(host.frameAt(t + M().motion.reduced), oldGroup), nullptr);
}

TEST(PileView, UnderReduceMotionTheBarChangesAtOnce) {
  // The end zones widen from nothing to whole within one change.
  const auto widened = [](double zone) {
    PileLayout layout = pile({});
    layout.capsule.zone = zone;
    return drawn(layout);
  };
  for (const bool reduced : {false, true}) {
    platform::VirtualClock clock;
    ui::Host host(clock, fake(), kView);
    host.update(ui::view(widened(0)), solid(reduced));
    host.update(ui::view(widened(108)), solid(reduced), ui::Curve::linear(1));
    const ui::LaidOut frame = host.frameAt(clock.uptimeSeconds() + 0.5);
    const ui::LaidOut* flow = ui::findSuffix(frame, "#flow");
    ASSERT_NE(flow, nullptr);
    while (!std::holds_alternative<ui::node::AnimatableOpacity>(flow->node->kind)) flow = &flow->children.at(0);
    EXPECT_EQ(std::get<ui::node::AnimatableOpacity>(flow->node->kind).value, reduced ? 108 : 54) << reduced;
  }
}

TEST(PileView, WithoutASlotTheBarIsDrawnAlone) {
  const PileView bare = drawn(pile({}));
  EXPECT_EQ(bare.notifLayout, NotifLayout::fit(bare.content, M(), std::nullopt, fake()));
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(bare), solid(), kView, fake()), canvas);
  EXPECT_GE(drawnAt(canvas, inView(bare.layout.capsule.frame)), 0);
  // Nothing but the bar (and nothing of the pile's clip, which reaches 4000 points out).
  for (const auto& e : canvas.entries(Op::Fill))
    EXPECT_TRUE(e.bounds.minX() == -4000 || inView(bare.layout.capsule.frame).inset(-1, -1).contains(e.bounds.origin()))
        << e.bounds.minX() << " " << e.bounds.minY();
}

}  // namespace
}  // namespace pile_view_test
}  // namespace tavilune::kit
