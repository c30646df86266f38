/*
 * Checks the buttons without a screen: layout uses a fake measurer with predictable text widths,
 * and drawing goes to a canvas that records its operations. The colour tests build the faces
 * directly and hand them a state, while the size, click and speech tests go through the factory
 * functions to cover the ui::Button around the face. The last test draws the looks together in
 * both schemes and compares the result with stored pictures.
 */
#include "paper/Controls/buttons.h"

#include <gtest/gtest.h>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/system_colors.h"
#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace buttons_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Kind = PaperButtonStyle::Kind;
using Size = PaperButtonStyle::Size;
using Op = ui::RecordingCanvas::Op;

// The scheme goes in twice, as the environment's own value and inside the Paper the faces read, so
// both have to come from the same argument.
ui::Environment schemeEnv(ui::ColorScheme s, bool enabled = true) {
  ui::Environment e;
  e.colorScheme = s;
  e.isEnabled = enabled;
  e.set<PaperKey>(Paper(s));
  return e;
}

// Lays the node out in a room of 200 by 40 and plays the result into the canvas; every colour
// check below reads from this recording.
ui::RecordingCanvas record(const ui::Node& node, const ui::Environment& env) {
  ui::FakeTextMeasurer m;
  ui::RecordingCanvas c;
  ui::draw(ui::layout(node, env, {200, 40}, m), c);
  return c;
}

// The solid fills drawn, back to front.
std::vector<RGBA> fills(const ui::Node& face, const ui::Environment& env) {
  // std::get throws if a fill's paint is anything but a plain colour, so an unexpected paint fails
  // the test instead of being left out of the list.
  std::vector<RGBA> out;
  for (const auto& f : record(face, env).entries(Op::Fill)) out.push_back(std::get<RGBA>(f.paint));
  return out;
}

RGBA textColor(const ui::Node& face, const ui::Environment& env) {
  // Looks at the first run of the first text only; at() throws when the face drew no text.
  return *record(face, env).entries(Op::Text).at(0).attributed.runs.at(0).color;
}

TEST(PaperButton, ColoursByKindStateAndScheme) {
  // schemeEnv sets no system colours, so the faces are expected to fall back to this default
  // accent in both schemes.
  const RGBA accent = SystemColors{}.accent;
  const struct {
    const char* name;
    Kind kind;
    bool enabled, pressed;
    ui::ColorScheme scheme;
    RGBA text, fill, shade;
  } cases[] = {
      {"primary", Kind::primary, true, false, ui::ColorScheme::Light, RGBA::white(1), accent, RGBA::black(0)},
      {"primary pressed", Kind::primary, true, true, ui::ColorScheme::Dark, RGBA::white(1), accent, RGBA::black(0.14)},
      {"primary disabled", Kind::primary, false, false, ui::ColorScheme::Light, RGBA::black(0.26), RGBA::black(0.08),
       RGBA::black(0)},
      {"plain light", Kind::plain, true, false, ui::ColorScheme::Light, RGBA::black(0.85), RGBA::black(0.08),
       RGBA::black(0)},
      {"plain dark pressed", Kind::plain, true, true, ui::ColorScheme::Dark, RGBA::white(0.86), RGBA::white(0.09),
       RGBA::black(0.07)},
      {"plain disabled dark", Kind::plain, false, false, ui::ColorScheme::Dark, RGBA::white(0.25), RGBA::white(0.09),
       RGBA::black(0)},
  };
  for (const auto& c : cases) {
    const auto env = schemeEnv(c.scheme, c.enabled);
    // The state is filled in the order pressed, focused, enabled. The face takes `enabled` from
    // here, so it has to agree with the environment's value.
    const auto face = ui::view(PaperButtonFace{"Save", {c.kind, Size::regular, false}, {c.pressed, false, c.enabled}});
    // Exactly two fills are expected, capsule first and shade second; an unpressed face still
    // records its shade as black at opacity 0.
    EXPECT_EQ(fills(face, env), (std::vector<RGBA>{c.fill, c.shade})) << c.name;
    EXPECT_EQ(textColor(face, env), c.text) << c.name;
  }
}

TEST(PaperButton, MetricsBySize) {
  // The expected width is the clusters plus the padding on both sides: for regular, 4 * 6.5 + 2 *
  // 14 = 54; for large, 4 * 7.5 + 2 * 20 = 70; for small, 4 * 6 + 2 * 6 = 36.
  ui::FakeTextMeasurer m;  // a cluster is half the font size wide
  const struct {
    Size size;
    double height, width;  // "Open" is four clusters
  } cases[] = {{Size::regular, 28, 4 * 6.5 + 28}, {Size::large, 36, 4 * 7.5 + 40}, {Size::small, 26, 4 * 6 + 12}};
  for (const auto& c : cases) {
    const auto s = ui::sizeThatFits(PaperButton("Open", {Kind::plain, c.size, false}, [] {}), {}, {200, 100}, m);
    EXPECT_DOUBLE_EQ(s.height, c.height);
    EXPECT_DOUBLE_EQ(s.width, c.width);
  }
  // Too long for the room: unstretched it grows past the room, stretched it fills it exactly.
  const std::string longer(40, 'x');
  // Forty clusters of 6.5 and 28 of padding come to 288, far beyond the 100 offered.
  EXPECT_GT(ui::sizeThatFits(PaperButton(longer, {Kind::plain, Size::regular, false}, [] {}), {}, {100, 100}, m).width,
            100);
  EXPECT_DOUBLE_EQ(
      ui::sizeThatFits(PaperButton(longer, {Kind::plain, Size::regular, true}, [] {}), {}, {100, 100}, m).width, 100);
  // Stretching also works upwards: "Go" needs only 2 * 6.5 + 28 = 41 but takes all 300.
  EXPECT_DOUBLE_EQ(
      ui::sizeThatFits(PaperButton("Go", {Kind::plain, Size::regular, true}, [] {}), {}, {300, 100}, m).width, 300);

  // An icon button is its box, whatever its glyph.
  const auto icon =
      PaperIconButton(GlyphView{Glyph::plus, 30, 1.5, ui::LineCap::Round, ui::LineJoin::Round}, {false, 18, 18}, [] {});
  // The glyph's size of 30 is larger than the box on purpose, to show that it can't push the box
  // beyond 18 by 18.
  EXPECT_EQ(ui::sizeThatFits(icon, {}, {100, 100}, m), (ui::Size{18, 18}));
}

TEST(PaperButton, ClicksLandOnTheCapsuleTheIconBoxAndTheLink) {
  platform::VirtualClock clock;
  ui::FakeTextMeasurer m;
  int pressed = 0;
  const auto count = [&pressed] { ++pressed; };
  // The capsule's left end is a half circle of radius 14 around (14, 14). The point (1, 1) is
  // about 18.4 from that centre and misses; (2, 14) is 12 away and hits. The icon box and the link
  // have square corners, so points close to their corners still count.
  const struct {
    const char* name;
    ui::Node button;
    ui::Point point;
    bool acts;
  } cases[] = {
      // 54 wide, 28 high: the corner lies outside the capsule's end.
      {"capsule corner", PaperButton("Open", {}, count), {1, 1}, false},
      {"capsule end", PaperButton("Open", {}, count), {2, 14}, true},
      {"icon box corner", PaperIconButton(GlyphView{}, {false, 18, 18}, count), {0.5, 0.5}, true},
      {"link", PaperLink("More", count), {1, 1}, true},
  };
  for (const auto& c : cases) {
    ui::Host host(clock, m, {200, 40});
    // Pinning the button to the top left corner makes the points in the table positions within the
    // button itself.
    host.update(ui::ZStack({c.button}, ui::Alignment::topLeading()).frame(200, 40, ui::Alignment::topLeading()), {});
    // All rows share one counter through the captured reference, so it starts again from zero for
    // each.
    pressed = 0;
    host.mouseDown(c.point);
    host.mouseUp(c.point);
    EXPECT_EQ(pressed, c.acts ? 1 : 0) << c.name;
  }
}

TEST(PaperButton, IconHighlightAndLinkLooks) {
  const auto light = schemeEnv(ui::ColorScheme::Light);
  const GlyphView plus{Glyph::plus};
  // Without `filled` the rounded highlight shows only while pressed; filled looks the same either way.
  EXPECT_EQ(fills(ui::view(PaperIconButtonFace{plus, {false, 18, 18}, {true, false, true}}), light),
            (std::vector<RGBA>{RGBA::black(0.08)}));
  // At rest the highlight is still drawn, in a clear colour, so the list holds one entry and is
  // not empty.
  EXPECT_EQ(fills(ui::view(PaperIconButtonFace{plus, {false, 18, 18}, {false, false, true}}), light),
            (std::vector<RGBA>{RGBA::clear()}));
  EXPECT_EQ(fills(ui::view(PaperIconButtonFace{plus, {true, 18, 18}, {true, false, true}}), light),
            fills(ui::view(PaperIconButtonFace{plus, {true, 18, 18}, {false, false, true}}), light));
  EXPECT_EQ(textColor(ui::view(PaperLinkFace{"Open", {false, false, true}}), light), SystemColors{}.link);
  EXPECT_EQ(textColor(ui::view(PaperLinkFace{"Open", {false, false, false}}), light), RGBA::black(0.26));
  const auto pressedLink = record(ui::view(PaperLinkFace{"Open", {true, false, true}}), light);
  // The pressed link is faded through a layer, so its opacity is read from the layer and not from
  // the text colour.
  ASSERT_EQ(pressedLink.entries(Op::BeginLayer).size(), 1u);
  EXPECT_DOUBLE_EQ(pressedLink.entries(Op::BeginLayer)[0].layer.opacity, 0.6);
}

TEST(PaperButton, SpokenAsButtons) {
  ui::FakeTextMeasurer m;
  const auto tree =
      ui::layout(ui::HStack({PaperButton("Save", {}, [] {}), PaperLink("Help", [] {})}), {}, {300, 40}, m);
  const auto elements = ui::accessibilityTree(tree);
  // One element per button: the label text must be merged into its button and not appear as an
  // element or child of its own.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].role, "button");
  EXPECT_EQ(elements[0].label, "Save");
  EXPECT_EQ(elements[0].actions, std::vector<std::string>{"press"});
  EXPECT_TRUE(elements[0].children.empty());
  EXPECT_EQ(elements[1].label, "Help");
}

TEST(ButtonsGolden, SizesKindsStatesIconsAndLinks) {
  const ui::ControlState pressed{true, false, true}, normal{false, false, true}, off{false, false, false};
  auto face = [](PaperButtonFace f) { return ui::view(f); };
  auto icon = [](Glyph g, bool filled, ui::ControlState s) {
    return ui::view(PaperIconButtonFace{GlyphView{g, 12, 1.5, ui::LineCap::Round, ui::LineJoin::Round}, {filled, 24, 24}, s});
  };
  // The stretched button gets what the padding leaves of the picture's width: 360 - 2 * 12 = 336.
  const ui::Node rows = ui::VStack(
      {ui::HStack({face({"Regular", {Kind::plain, Size::regular, false}, normal}),
                   face({"Large", {Kind::plain, Size::large, false}, normal}),
                   face({"Small", {Kind::plain, Size::small, false}, normal})}),
       ui::HStack({face({"Primary", {Kind::primary, Size::regular, false}, normal}),
                   face({"Pressed", {Kind::primary, Size::regular, false}, pressed}),
                   face({"Disabled", {Kind::primary, Size::regular, false}, off}),
                   face({"Pressed", {Kind::plain, Size::regular, false}, pressed})}),
       face({"Stretched", {Kind::primary, Size::large, true}, normal}),
       ui::HStack({icon(Glyph::plus, true, normal), icon(Glyph::minus, false, pressed), icon(Glyph::xmark, false, off),
                   ui::view(PaperLinkFace{"A link", normal}), ui::view(PaperLinkFace{"Pressed link", pressed}),
                   ui::view(PaperLinkFace{"Disabled link", off})},
                  10)},
      10, ui::HAlign::Leading);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    // The ground is painted behind the rows because the washes are translucent (black at 0.08 in
    // the light scheme), so the pictures show them blended with it.
    const ui::Node root =
        PaperRoot(rows.padding(12).frame(360, 180).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    // Each scheme has its own stored picture, and the size given here must match the frame around
    // the rows.
    kGoldens.expect(root, env, {360, 180}, scheme == ui::ColorScheme::Dark ? "buttons-dark" : "buttons-light");
  }
}

}  // namespace
}  // namespace buttons_test
}  // namespace tavilune::paper
