// The bar as the open pile draws it: its end groups fading in with the zone,
// the end word, the progress line, the taking place and the fillets.
#include "kit/Interface/capsule_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/Interface/notif_state.h"
#include "kit/Interface/notif_view.h"
#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace capsule_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;

const PileMetrics& M() { return PileMetrics::standard(); }
const ui::FakeTextMeasurer& fake() {
  static const ui::FakeTextMeasurer m;
  return m;
}

// A bar whose message part starts at pile x 0 with both end zones whole.
PileCapsule bar(double zone = 108) {
  // With the default zone the frame runs from −108 to 432, which is 324 + 2 × 108 = 540 wide.
  return PileCapsule{.frame = {-zone, 0, 324 + 2 * zone, 44},
                     .notif = {0, 0, 324, 44},
                     .flow = {-zone, 0, zone, 44},
                     .paste = {324, 0, zone, 44},
                     .fillets = {-1, 324},
                     .zone = zone};
}

NotifContent said() { return NotifContent::of({NotifState::FlowOff{}}); }

// Passes no layout, so the constructor fits one with the fake measurer.
CapsuleView capsule(PileCapsule c, PileFace face = {}, NotifContent content = said()) {
  return CapsuleView(std::move(c), std::move(content), std::nullopt, std::move(face), std::nullopt, M(), fake());
}

ui::LaidOut laidOut(const CapsuleView& view, const ui::Environment& env = {}) {
  return ui::layout(ui::view(view), env, {view.capsule.frame.width, 44}, fake());
}

// The first node of the subtree whose kind is `Kind`.
template <typename Kind>
const ui::LaidOut* first(const ui::LaidOut& n) {
  // The node itself is tried before its children, so the outermost match on the first matching
  // branch wins.
  if (std::holds_alternative<Kind>(n.node->kind)) return &n;
  for (const auto& c : n.children)
    if (const ui::LaidOut* f = first<Kind>(c)) return f;
  return nullptr;
}

// Gives −1 when the layer is missing, which no expected opacity equals, and 1 when nothing in the
// layer fades with room.
double roomOpacity(const ui::LaidOut& tree, const std::string& layer) {
  const ui::LaidOut* at = ui::findSuffix(tree, "#" + layer);
  if (!at) return -1;
  const auto* a = first<ui::node::AnimatableOpacity>(*at);
  if (!a) return 1;
  const auto& o = std::get<ui::node::AnimatableOpacity>(a->node->kind);
  // The node keeps a value and a function of it, so the opacity shown has to be computed.
  return o.opacity(o.value);
}

// The groups stay hidden up to 100 and are whole from 108, rising evenly between: at 104 that is
// (104 − 100) / 8 = 0.5. A zone that is not a number counts as no room.
TEST(CapsuleView, EndGroupsShowByTheWidthOfTheirZone) {
  const auto& n = M().notif;
  // The table's numbers rest on these two metrics, so a change to either stops the test here
  // instead of failing row by row.
  ASSERT_EQ(n.endZoneWords, 100);
  ASSERT_EQ(n.endZone, 108);
  const struct {
    double zone, shown;
  } cases[] = {{0, 0}, {54, 0}, {100, 0}, {104, 0.5}, {108, 1}, {154, 1}, {NAN, 0}};
  for (const auto& c : cases) {
    // The rectangles of the NaN row are built from a whole zone, which keeps the layout finite;
    // only the zone that the room rule reads is then made NaN.
    PileCapsule b = bar(std::isnan(c.zone) ? 108 : c.zone);
    b.zone = c.zone;
    const ui::LaidOut tree = laidOut(capsule(b));
    EXPECT_NEAR(roomOpacity(tree, "flow"), c.shown, 1e-9) << c.zone;
    EXPECT_NEAR(roomOpacity(tree, "end"), c.shown, 1e-9) << c.zone;
    EXPECT_EQ(roomOpacity(tree, "message"), 1) << c.zone;  // the message never waits for room
  }
}

TEST(CapsuleView, TheEndWordFollowsTheFace) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const Tokens& t = Tokens::of(scheme);
    const struct {
      PileFace::End end;
      std::string text;
      ui::FontWeight weight;
      ui::RGBA color;
      double opacity;
    } cases[] = {
        {PileFace::End::startOver(), "Start Over", ui::FontWeight::Semibold, t.label, 1},
        {PileFace::End::pasteNext(true), "Paste 4", ui::FontWeight::Medium, t.label, 1},
        {PileFace::End::pasteNext(false), "Paste 4", ui::FontWeight::Medium, t.label2, 0.6},
    };
    for (const auto& c : cases) {
      PileFace face;
      face.end = c.end;
      // Set in the Start Over row too, where it must not show.
      face.nextWord = "Paste 4";
      ui::Environment env;
      env.colorScheme = scheme;
      const ui::LaidOut tree = laidOut(capsule(bar(), face), env);
      const ui::LaidOut* end = ui::findSuffix(tree, "#end");
      ASSERT_NE(end, nullptr);
      const auto& text = std::get<ui::node::Text>(first<ui::node::Text>(*end)->node->kind);
      ASSERT_EQ(text.text.runs.size(), 1u);
      EXPECT_EQ(text.text.runs[0].text, c.text);
      EXPECT_EQ(text.text.runs[0].weight, c.weight);
      EXPECT_EQ(text.text.runs[0].color, c.color);
      // The opacity node is present even at 1, so it can be read in each row. The fade by room is
      // another kind of node, AnimatableOpacity, and is not picked up here.
      EXPECT_EQ(std::get<ui::node::Opacity>(first<ui::node::Opacity>(*end)->node->kind).value, c.opacity);
      // The word "Flow" takes the scheme's label colour as well.
      const auto& flow = std::get<ui::node::Text>(first<ui::node::Text>(*ui::findSuffix(tree, "#flow"))->node->kind);
      EXPECT_EQ(flow.text.runs.at(0).text, "Flow");
      EXPECT_EQ(flow.text.runs.at(0).color, t.label);
    }
  }
}

TEST(CapsuleView, TheProgressLineFillsItsShareOfTheWholeBar) {
  const Tokens& t = Tokens::light();
  const PileCapsule b = bar();
  const struct {
    std::optional<double> progress;
    std::optional<double> filled;  // none: no line at all
  } cases[] = {{0.5, 0.5 * b.frame.width}, {1.7, b.frame.width}, {-0.2, 0}, {NAN, 0}, {std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    NotifContent content = said();
    content.progress = c.progress;
    const CapsuleView view = capsule(b, {}, content);
    ui::RecordingCanvas canvas;
    ui::draw(laidOut(view), canvas);
    std::optional<double> track, fill;
    // Track and fill are told from the bar's other fills by their colours alone.
    for (const auto& e : canvas.entries(Op::Fill)) {
      const auto* color = std::get_if<ui::RGBA>(&e.paint);
      if (color && *color == t.progressTrack) track = e.bounds.width;
      if (color && *color == t.progressFill) fill = e.bounds.width;
    }
    const std::string name = c.progress ? std::to_string(*c.progress) : "none";
    EXPECT_EQ(track.has_value(), c.filled.has_value()) << name;
    if (!c.filled) continue;
    EXPECT_NEAR(*track, b.frame.width, 1e-6) << name;
    // An empty share may be drawn as a fill of no width or not drawn at all; value_or accepts
    // both.
    EXPECT_NEAR(fill.value_or(0), *c.filled, 1e-6) << name;
    const ui::LaidOut tree = laidOut(view);
    const ui::LaidOut* line = ui::findSuffix(tree, "#progress");
    ASSERT_NE(line, nullptr);
    // The named node holds the offset as its first child; 44 less the line's height sets the line
    // on the bar's bottom edge.
    EXPECT_EQ(std::get<ui::node::Offset>(line->children.at(0).node->kind).y, 44 - M().notif.progressHeight) << name;
  }
}

TEST(CapsuleView, FilletsStandAtPileXLessTheBarsLeftEdge) {
  PileCapsule b = bar();
  b.fillets = {b.frame.minX(), 0, 324};
  const ui::LaidOut tree = laidOut(capsule(b));
  // The bar starts at −108, so pile x −108, 0 and 324 become 0, 108 and 432.
  const double expected[] = {0, 108, 432};
  for (size_t i = 0; i < 3; ++i) {
    const ui::LaidOut* f = ui::findSuffix(tree, "#fillet-" + std::to_string(i));
    ASSERT_NE(f, nullptr) << i;
    EXPECT_EQ(std::get<ui::node::Offset>(f->children.at(0).node->kind).x, expected[i]) << i;
  }
  b.fillets.clear();
  EXPECT_EQ(ui::findSuffix(laidOut(capsule(b)), "#fillet-0"), nullptr);
}

// The overlay needs only `takes`, while the message gives up its words only with a seat as well.
// The second half removes the overlay from a running host and follows its fade.
TEST(CapsuleView, TheTakingPlaceComesWithTakesAndFadesOut) {
  PileCapsule b = bar();
  b.takes = true;
  // Without a seat the place shows but the message keeps its words.
  EXPECT_FALSE(capsule(b).capsule.seat.has_value());
  EXPECT_NE(ui::findSuffix(laidOut(capsule(b)), "#taking"), nullptr);
  const NotifView message(said(), capsule(b).layout, std::nullopt, 324, M(), true, b.seat, b.takes);
  EXPECT_FALSE(message.takes);
  b.seat = "4";
  EXPECT_TRUE(NotifView(said(), capsule(b).layout, std::nullopt, 324, M(), true, b.seat, b.takes).takes);

  platform::VirtualClock clock;
  ui::Host host(clock, fake(), {b.frame.width, 44});
  // The first update puts the layer on screen; without it the second would have nothing to fade
  // out.
  host.update(ui::view(capsule(b)), {});
  b.takes = false;
  // The linear curve lasts one second, so the opacity halfway through is 0.5.
  host.update(ui::view(capsule(b)), {}, ui::Curve::linear(1));
  // Kept in a variable because `holder` returns a pointer into this tree.
  const ui::LaidOut half = host.frameAt(clock.uptimeSeconds() + 0.5);
  // The layer fades out as a whole: the node that holds it.
  std::function<const ui::LaidOut*(const ui::LaidOut&)> holder = [&](const ui::LaidOut& n) -> const ui::LaidOut* {
    // Returns the parent of the named node, since the fading opacity is presented there and not on
    // the named node itself.
    for (const auto& c : n.children) {
      if (c.identity.ends_with("#taking")) return &n;
      if (const ui::LaidOut* f = holder(c)) return f;
    }
    return nullptr;
  };
  const ui::LaidOut* fading = holder(half);
  ASSERT_NE(fading, nullptr);
  EXPECT_NEAR(fading->presentedOpacity, 0.5, 1e-9);
  // At the end of the curve the layer has left the tree, not merely turned clear.
  EXPECT_EQ(ui::findSuffix(host.frameAt(clock.uptimeSeconds() + 1), "#taking"), nullptr);
}

TEST(CapsuleView, WithoutALayoutItMeasuresTheContentWithNoZone) {
  // The bar has a zone of 108, yet the expected layout is fitted without one: the constructor does
  // not take the capsule's zone into account.
  EXPECT_EQ(capsule(bar()).layout, NotifLayout::fit(said(), M(), std::nullopt, fake()));
}

}  // namespace
}  // namespace capsule_view_test
}  // namespace tavilune::kit
