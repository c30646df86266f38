/*
 * Checks the switch, checkbox and radio mark through layout, simulated clicks, the accessibility
 * tree, recorded drawing and golden images. The fixture holds one bool and a binding onto it:
 * clicks go through a host and change the bool, and a test updates the host again to show the new
 * value. Animation is checked by asking the host for frames at chosen times, with Reduce Motion
 * off and on. The golden test needs no fixture and pictures the controls in both colour schemes.
 */
#include "paper/Controls/switches.h"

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
namespace switches_test {
namespace {

const ui::testing::Goldens kGoldens("paper/Controls/goldens");
using Op = ui::RecordingCanvas::Op;

// Pins the node to the top leading corner of a 200 by 40 area, so click points in the tests can be
// counted from that corner.
ui::Node topLeading(ui::Node n) {
  return ui::ZStack({std::move(n)}, ui::Alignment::topLeading()).frame(200, 40, ui::Alignment::topLeading());
}

class SwitchesTest : public ::testing::Test {
 protected:
  platform::VirtualClock clock;
  ui::FakeTextMeasurer measurer;
  bool on = false;
  // Reads and writes `on` through the fixture, so a test may set `on` directly and the next read
  // through the binding sees it.
  ui::Binding<bool> binding{[this] { return on; }, [this](bool v) { on = v; }};

  void click(ui::Host& host, ui::Point p) {
    host.mouseDown(p);
    host.mouseUp(p);
  }
};

// The ring is on here in both sizes, so the equality also shows that it adds nothing to the
// laid-out size.
TEST_F(SwitchesTest, SizesAndTravel) {
  for (const bool tiny : {false, true}) {
    const auto g = SwitchTrack::geometry(tiny);
    EXPECT_EQ(ui::sizeThatFits(ui::view(SwitchTrack{false, tiny, true}), {}, {200, 100}, measurer),
              (ui::Size{g.width, g.height}));
    // The travel is what remains of the width once both insets and the knob are taken off, so the
    // knob stops one inset short of either end. Changing one of these measures means changing
    // another.
    EXPECT_EQ(g.width - 2 * g.inset - g.knobWidth, g.travel);
    EXPECT_EQ(g.height - 2 * g.inset, g.knobHeight);
  }
  EXPECT_EQ(SwitchTrack::geometry(false).travel, 14);
  EXPECT_EQ(SwitchTrack::geometry(true).travel, 9);
}

// The padding of 4 puts the track's corner at (4, 4). The first click is 40 points into the track;
// the second, at x = 2.5, is 1.5 points outside its leading edge and must leave `on` true.
TEST_F(SwitchesTest, TheTrackFlipsTheRingDoesNot) {
  ui::Host host(clock, measurer, {200, 40});
  host.update(topLeading(PaperSwitch("Start at login", binding, false, true).padding(4)), {});
  click(host, {4 + 40, 4 + 10});  // on the track near its trailing end
  EXPECT_TRUE(on);
  host.update(topLeading(PaperSwitch("Start at login", binding, false, true).padding(4)), {});
  click(host, {2.5, 4 + 10});  // on the ring, outside the track
  EXPECT_TRUE(on);
}

// There is no update between the clicks, so the second one works only if the toggle reads the
// binding when clicked. A toggle that kept the false it was laid out with would write true twice.
TEST_F(SwitchesTest, TheCheckboxLabelAndGapFlipIt) {
  ui::Host host(clock, measurer, {200, 40});
  host.update(topLeading(PaperCheckbox("Show in menu bar", binding)), {});
  click(host, {20, 5});  // in the gap
  EXPECT_TRUE(on);
  click(host, {60, 5});  // on the label
  EXPECT_FALSE(on);
}

// Three controls are laid out but two elements are expected, because a bare radio mark adds none
// of its own. The value "1" stands for the switch being on.
TEST_F(SwitchesTest, SpokenAsSwitchAndCheckbox) {
  on = true;
  const auto tree = ui::layout(ui::VStack({PaperSwitch("Start at login", binding), PaperCheckbox("Menu bar", binding),
                                           ui::view(RadioMark{true})}),
                               {}, {200, 100}, measurer);
  const auto elements = ui::accessibilityTree(tree);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].role, "switch");
  EXPECT_EQ(elements[0].label, "Start at login");
  EXPECT_EQ(elements[0].value, "1");
  EXPECT_EQ(elements[1].role, "checkbox");
  EXPECT_EQ(elements[1].label, "Menu bar");
}

TEST_F(SwitchesTest, MarksOnAndOff) {
  ui::Environment env;
  // The dark Paper is put in the environment by hand, since there is no PaperRoot around these
  // marks.
  env.set<PaperKey>(Paper(ui::ColorScheme::Dark));
  auto draw = [&](ui::Node n) {
    ui::RecordingCanvas c;
    ui::draw(ui::layout(std::move(n), env, {16, 16}, measurer), c);
    return c;
  };
  // Order matters among the fills: the accent disc comes first and the white mark is painted over
  // it. A mark that is off has one fill and gains a stroke instead.
  const auto radioOn = draw(ui::view(RadioMark{true}));
  EXPECT_EQ(radioOn.entries(Op::Stroke).size(), 0u);
  EXPECT_EQ(std::get<RGBA>(radioOn.entries(Op::Fill).at(0).paint), SystemColors{}.accent);
  EXPECT_EQ(std::get<RGBA>(radioOn.entries(Op::Fill).at(1).paint), RGBA::white(1));
  const auto radioOff = draw(ui::view(RadioMark{false}));
  EXPECT_EQ(radioOff.entries(Op::Fill).size(), 1u);
  EXPECT_EQ(std::get<RGBA>(radioOff.entries(Op::Fill).at(0).paint), RGBA::black(0.27));
  EXPECT_EQ(radioOff.entries(Op::Stroke).at(0).color, RGBA::white(0.32));
  const auto boxOn = draw(ui::view(CheckBox{true}));
  // An assertion that stops the test, because the next line indexes the first stroke.
  ASSERT_EQ(boxOn.entries(Op::Stroke).size(), 1u);
  EXPECT_NEAR(boxOn.entries(Op::Stroke)[0].stroke.width, 1.375, 1e-9);
}

// Where the knob stands at a time after the switch turned on.
double knobX(ui::Host& host, double at) {
  // Finds the knob by the end of its identity, so renaming that node breaks the lookup. With no
  // such node the result is -1, which the caller's comparison with the root's x is there to catch.
  const auto frame = host.frameAt(at);
  const ui::LaidOut* knob = ui::findSuffix(frame, "#knob");
  return knob ? knob->frame.x : -1;
}

TEST_F(SwitchesTest, TheKnobMovesOverTheMoveTimeUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    ui::Environment env;
    env.reduceMotion = reduced;
    // A new host for each pass, first updated with the switch off, so the second update is a
    // change from off to on and has something to animate.
    ui::Host host(clock, measurer, {44, 20});
    on = false;
    host.update(PaperSwitch("s", binding), env);
    const double start = host.frameAt(clock.uptimeSeconds()).frame.x;
    const double offX = knobX(host, clock.uptimeSeconds());
    ASSERT_GE(offX, start) << "the knob's node was not found";
    on = true;
    host.update(PaperSwitch("s", binding), env);
    // The clock is not advanced; the frames are asked for at explicit times. 0.07 s is half of the
    // 0.14 s move, so the knob must be strictly between its ends there, or already at the far end
    // when motion is reduced.
    const double now = clock.uptimeSeconds();
    const double mid = knobX(host, now + 0.07), done = knobX(host, now + SwitchTrack::kMoveSeconds);
    EXPECT_DOUBLE_EQ(done - offX, 14) << reduced;
    if (reduced) {
      EXPECT_DOUBLE_EQ(mid, done);
    } else {
      EXPECT_GT(mid, offX);
      EXPECT_LT(mid, done);
    }
  }
}

TEST(SwitchesGolden, SwitchesCheckboxAndRadio) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    bool yes = true, no = false;
    // The bindings refer to the locals `yes` and `no`, which live until the end of the pass, after
    // the golden has been drawn.
    const ui::Binding<bool> onB{[&] { return yes; }, [&](bool v) { yes = v; }};
    const ui::Binding<bool> offB{[&] { return no; }, [&](bool v) { no = v; }};
    const ui::Node rows = ui::VStack(
        {ui::HStack({ui::view(SwitchTrack{true, false, false}), ui::view(SwitchTrack{false, false, false}),
                     ui::view(SwitchTrack{true, true, false}), ui::view(SwitchTrack{false, true, true})},
                    14),
         ui::HStack({PaperCheckbox("Checked", onB), PaperCheckbox("Not checked", offB), ui::view(RadioMark{true}),
                     ui::view(RadioMark{false})},
                    14)},
        14);
    const ui::Node root =
        PaperRoot(rows.frame(320, 90).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    kGoldens.expect(root, env, {320, 90}, scheme == ui::ColorScheme::Dark ? "switches-dark" : "switches-light");
  }
}

}  // namespace
}  // namespace switches_test
}  // namespace tavilune::paper
