/*
 * Drives buttons and toggles through a Host with mouse and key events, and checks what was
 * pressed, focused and run. The HitTest case lays out trees itself and calls the found control's
 * action directly. The fixture's buttons report into shared fields, so the tests read both the
 * number of actions and the look last built.
 */
#include "ui/control.h"

#include <gtest/gtest.h>

#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"

namespace tavilune::ui {
namespace control_test {
namespace {

// The clock and measurer are members, so they outlive the Host each test makes from them.
class ControlTest : public ::testing::Test {
 protected:
  platform::VirtualClock clock;
  FakeTextMeasurer measurer;
  std::vector<bool> pressedSeen;  // the button's look, each time it was built
  int acted = 0;

  // A 40 × 20 capsule button at the origin.
  Node capsuleButton(std::string id = "b") {
    // All buttons made here add to the same `acted` and `pressedSeen`; a test that must tell two
    // apart gives one a counter of its own.
    return Button([this] { ++acted; },
                  [this](const ControlState& s) {
                    pressedSeen.push_back(s.pressed);
                    return Fill(Shape::capsule(), RGBA::black(s.pressed ? 0.5 : 0.1));
                  },
                  Shape::capsule(), Shape::capsule())
        .frame(40, 20)
        .id(std::move(id));
  }
  // Pins the node to the top left, so that points in the window are points in the button. Centred
  // in 200, a button 40 wide would start at x = 80.
  Node leading(Node n, double height = 20) { return ZStack({std::move(n)}, Alignment::topLeading()).frame(200, height, Alignment::topLeading()); }
};

// The release comes two points from the press, so it is the control that must match, not the
// point.
TEST_F(ControlTest, ActsOnceOnAReleaseInsideTheSamePressedControl) {
  Host host(clock, measurer, {200, 20});
  host.update(leading(capsuleButton()), {});
  host.mouseDown({20, 10});
  EXPECT_FALSE(host.input().pressed.empty());
  EXPECT_TRUE(pressedSeen.back());
  EXPECT_TRUE(host.mouseUp({22, 10}));
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(pressedSeen.back());

  // Released outside: no action, the look comes back.
  host.mouseDown({20, 10});
  // Inside the window but well right of the button, which ends at x = 40.
  EXPECT_FALSE(host.mouseUp({120, 10}));
  EXPECT_EQ(acted, 1);
  EXPECT_TRUE(host.input().pressed.empty());
}

// The ends are half circles of radius 10 about (10, 10) and (30, 10). (1, 1) lies about 12.7 from
// the first centre, so outside; (39, 10) lies 9 from the second, so inside.
TEST_F(ControlTest, TheCapsulesCurvedEndTakesNoClick) {
  Host host(clock, measurer, {200, 20});
  host.update(leading(capsuleButton()), {});
  host.mouseDown({1, 1});  // inside the frame, outside the rounded end
  EXPECT_TRUE(host.input().pressed.empty());
  EXPECT_FALSE(host.mouseUp({1, 1}));
  host.mouseDown({39, 10});
  EXPECT_TRUE(host.mouseUp({39, 10}));
}

TEST_F(ControlTest, DisabledControlsNeverPressOrAct) {
  Host host(clock, measurer, {200, 20});
  Environment env;
  env.isEnabled = false;
  host.update(leading(capsuleButton()), env);
  host.mouseDown({20, 10});
  EXPECT_FALSE(host.mouseUp({20, 10}));
  // With its only control disabled the loop is empty, so Tab has nowhere to go and is not taken.
  EXPECT_FALSE(host.keyDown(Host::Key::Tab));
  EXPECT_EQ(acted, 0);
  for (bool p : pressedSeen) EXPECT_FALSE(p);
}

TEST_F(ControlTest, HitTestTakesTheTopmostAndSkipsWhatTakesNoHits) {
  FakeTextMeasurer m;
  int under = 0, over = 0;
  auto button = [](int* count) {
    return Button([count] { ++*count; }, [](const ControlState&) { return Fill(Shape::rectangle(), RGBA::black(1)); })
        .frame(40, 20);
  };
  // Both buttons fill the same 40 × 20, so only their order in the stack decides which one is
  // found.
  const auto stacked = layout(ZStack({button(&under), button(&over)}), {}, {40, 20}, m);
  const LaidOut* top = hitTest(stacked, {10, 10});
  ASSERT_NE(top, nullptr);
  std::get<node::Control>(top->node->kind).action();
  EXPECT_EQ(over, 1);

  // With the upper one taking no hits, the same point falls through to the lower.
  const auto blocked = layout(ZStack({button(&under), button(&over).allowsHitTesting(false)}), {}, {40, 20}, m);
  std::get<node::Control>(hitTest(blocked, {10, 10})->node->kind).action();
  EXPECT_EQ(under, 1);
  const auto transparent = layout(button(&over).opacity(0), {}, {40, 20}, m);
  EXPECT_EQ(hitTest(transparent, {10, 10}), nullptr);
  EXPECT_EQ(hitTest(stacked, {50, 10}), nullptr);
}

// The binding reads and writes a local, so the test sees the flip without asking the host.
TEST_F(ControlTest, ToggleFlipsItsBinding) {
  bool on = false;
  Host host(clock, measurer, {40, 20});
  std::vector<bool> shown;
  const Node toggle = Toggle({[&] { return on; }, [&](bool v) { on = v; }},
                             [&](const ControlState&, bool isOn) {
                               shown.push_back(isOn);
                               return Fill(Shape::rectangle(), RGBA::black(1));
                             })
                          .frame(40, 20);
  host.update(toggle, {});
  host.mouseDown({5, 5});
  host.mouseUp({5, 5});
  EXPECT_TRUE(on);
  // Updates again before reading `shown`, whose last entry is the value the content was most
  // recently built with.
  host.update(toggle, {});
  EXPECT_TRUE(shown.back());
  host.mouseDown({5, 5});
  host.mouseUp({5, 5});
  EXPECT_FALSE(on);
}

TEST_F(ControlTest, TabWalksTheKeyViewLoopAndSpacePresses) {
  Host host(clock, measurer, {200, 20});
  int second = 0;
  const Node row = HStack({capsuleButton("one"),
                           Button([&] { ++second; }, [](const ControlState&) { return Fill(Shape::rectangle(), RGBA::black(1)); })
                               .frame(40, 20)
                               .id("two"),
                           capsuleButton("off").environment([](Environment& e) { e.isEnabled = false; })},
                          8);
  host.update(row, {});
  EXPECT_FALSE(host.focusRing());
  EXPECT_FALSE(host.keyDown(Host::Key::Space));
  ASSERT_TRUE(host.keyDown(Host::Key::Tab));
  // Looks for the id within the identity rather than comparing the whole, whose other parts the
  // test does not fix.
  EXPECT_NE(host.input().focused.find("#one"), std::string::npos);
  host.keyDown(Host::Key::Tab);
  EXPECT_NE(host.input().focused.find("#two"), std::string::npos);
  host.keyDown(Host::Key::Tab);  // the disabled one is not in the loop
  EXPECT_NE(host.input().focused.find("#one"), std::string::npos);
  // Going back from the first control wraps round to the last enabled one.
  host.keyDown(Host::Key::BackTab);
  EXPECT_NE(host.input().focused.find("#two"), std::string::npos);
  EXPECT_TRUE(host.keyDown(Host::Key::Space));
  EXPECT_EQ(second, 1);
  // The ring follows the focused control's focus shape.
  const auto ring = host.focusRing();
  ASSERT_TRUE(ring);
  // The second button gives no focus shape, so the ring is the default rectangle over its 40-wide
  // frame.
  EXPECT_EQ(ring->bounds().width, 40);
}

// `runs` counts the default control and `acted` the focused one, so the two counts show which of
// them Return reached.
TEST_F(ControlTest, ReturnPressesTheDefaultControlWhateverHasTheFocus) {
  Host host(clock, measurer, {200, 20});
  int runs = 0;
  const auto run = [&](bool enabled) {
    return DefaultAction(Button([&] { ++runs; }, [](const ControlState&) { return Fill(Shape::rectangle(), RGBA::black(1)); })
                             .frame(40, 20)
                             .environment([enabled](Environment& e) { e.isEnabled = enabled; }));
  };
  host.update(HStack({capsuleButton("one")}, 8), {});
  EXPECT_FALSE(host.keyDown(Host::Key::Return));  // no default control

  host.update(HStack({capsuleButton("one"), run(true)}, 8), {});
  host.keyDown(Host::Key::Tab);  // the focus on the other one
  EXPECT_TRUE(host.keyDown(Host::Key::Return));
  EXPECT_TRUE(host.keyDown(Host::Key::Return));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(acted, 0);

  host.update(HStack({capsuleButton("one"), run(false)}, 8), {});
  EXPECT_FALSE(host.keyDown(Host::Key::Return));  // a disabled default does nothing
  // Still the two presses made while it was enabled.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace control_test
}  // namespace tavilune::ui
