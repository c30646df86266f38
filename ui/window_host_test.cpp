#include "ui/window_host.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"
#include "platform/sim/text_field.h"
#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/system_appearance.h"
#include "ui/timeline_clock.h"

namespace tavilune::ui {
namespace window_host_test {
namespace {

// A hosted text field, as a screen's field box hosts one.
class FieldView final : public HostedView {
 public:
  std::type_index type() const override { return typeid(FieldView); }
  std::shared_ptr<void> make() const override { return std::make_shared<platform::sim::TextField>(); }
  void update(void*, const Environment&) const override {}
  void draw(void*, Canvas& canvas, const Rect& frame, const Environment&) const override {
    canvas.fill(Path::rect(frame), RGBA(0, 0, 255, 1), FillRule::NonZero);
  }
  platform::View* platformView(void* instance) const override {
    return static_cast<platform::sim::TextField*>(instance);
  }
};

class WindowHostTest : public ::testing::Test {
 protected:
  platform::sim::Desktop desktop;
  FakeTextMeasurer measurer;
  std::shared_ptr<platform::sim::Window> window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {100, 100, 200, 100}));
  WindowHost host{*window, desktop.clock(), measurer};
  int presses = 0;

  // A button at the top left, a field at the bottom right.
  Node tree() {
    auto button = Button([this] { ++presses; },
                         [](const ControlState&) { return Fill(Shape::rectangle(), RGBA(255, 0, 0, 1)); });
    const auto spread = [](Alignment a) {
      return node::FlexFrame{std::nullopt, std::nullopt, kInfinity, std::nullopt, std::nullopt, kInfinity, a};
    };
    return ZStack({button.frame(60, 30).frame(spread(Alignment::topLeading())),
                   HostedNode(std::make_shared<FieldView>())
                       .frame(80, 20)
                       .frame(spread({HAlign::Trailing, VAlign::Bottom}))});
  }
};

TEST_F(WindowHostTest, PlatformViewsStandInTheWindowWhereTheTreeHasThem) {
  window->makeKeyAndOrderFront();
  host.update(tree(), {});
  auto* field = dynamic_cast<platform::sim::TextField*>(window->viewAt({160, 90}));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->frame, (platform::Rect{120, 80, 80, 20}));
  EXPECT_EQ(field->window(), window.get());

  // A click on the field gives it the keyboard; one on the button presses it.
  window->click({160, 90});
  EXPECT_EQ(window->firstResponder(), field);
  EXPECT_EQ(presses, 0);
  window->click({30, 15});
  EXPECT_EQ(presses, 1);
  window->click({100, 50});  // on nothing
  EXPECT_EQ(presses, 1);

  // The tree has the keyboard now: Tab focuses the button, Space presses it.
  EXPECT_TRUE(window->press(platform::KeyPress::Named::Tab));
  window->type(" ");
  EXPECT_EQ(presses, 2);

  // Laid out again, the same field stays, editing on.
  window->makeFirstResponder(field);
  host.update(tree(), {});
  EXPECT_EQ(window->viewAt({160, 90}), field);
  EXPECT_EQ(window->firstResponder(), field);
}

// Tab goes round the tree's controls and its fields together, whichever has
// the keyboard; Return that a field passes on presses the default button.
TEST_F(WindowHostTest, TabGoesRoundControlsAndFieldsAndAFieldPassesReturnToThePage) {
  window->makeKeyAndOrderFront();
  host.update(DefaultAction(tree()), {});
  auto* field = dynamic_cast<platform::sim::TextField*>(window->viewAt({160, 90}));
  ASSERT_NE(field, nullptr);
  field->string = "typed";
  window->click({100, 50});  // the tree takes the keyboard, no control focused
  const auto at = [&] {
    if (window->firstResponder() == field) return std::string("field");
    return host.host().input().focused.empty() ? std::string("none") : std::string("button");
  };
  std::vector<std::string> seen;
  using Named = platform::KeyPress::Named;
  for (Named key : {Named::Tab, Named::Tab, Named::Tab, Named::BackTab, Named::BackTab}) {
    EXPECT_TRUE(window->press(key));
    seen.push_back(at());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"button", "field", "button", "field", "button"}));
  EXPECT_TRUE(window->press(Named::BackTab));
  EXPECT_EQ(field->editorSelection(), (platform::TextRange{0, 5}));  // all of it selected, as a click would not
  EXPECT_FALSE(host.host().focusRing());
  EXPECT_TRUE(window->press(Named::Return));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(window->firstResponder(), field);
}

// A view moved by an offset is clicked, spoken, focused and hosted where it
// is drawn, not where it was laid out.
TEST_F(WindowHostTest, AnOffsetMovesHitsAccessibilityFocusAndPlatformViewsWithTheDrawing) {
  window->makeKeyAndOrderFront();
  AccessibilityInfo spoken;
  spoken.element = AccessibilityChildren::Ignore;
  spoken.label = "Moved";
  auto button = Button([this] { ++presses; },
                       [](const ControlState&) { return Fill(Shape::rectangle(), RGBA(255, 0, 0, 1)); })
                    .frame(40, 20)
                    .accessibility(spoken);
  const Node moved = VStack({button, HostedNode(std::make_shared<FieldView>()).frame(40, 20)}, 0)
                         .offset(100, 50)
                         .frame(200, 100, Alignment::topLeading());
  host.update(moved, {});
  const auto drawn = accessibilityTree(host.host().target(), {0, 0});
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].frame, (Rect{100, 50, 40, 20}));
  window->click({10, 10});  // where it was laid out: nothing
  EXPECT_EQ(presses, 0);
  window->click({110, 60});
  EXPECT_EQ(presses, 1);
  auto* field = dynamic_cast<platform::sim::TextField*>(window->viewAt({110, 80}));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->frame, (platform::Rect{100, 70, 40, 20}));
  window->press(platform::KeyPress::Named::Tab);  // the button first
  ASSERT_TRUE(host.host().focusRing());
  EXPECT_EQ(host.host().focusRing()->bounds(), (Rect{100, 50, 40, 20}));
}

TEST_F(WindowHostTest, AFieldTheTreeDropsLeavesTheWindow) {
  window->makeKeyAndOrderFront();
  host.update(tree(), {});
  std::weak_ptr<platform::View> field;
  for (const auto& v : window->contentView().subviews().front()->subviews()) field = v;
  ASSERT_FALSE(field.expired());
  window->makeFirstResponder(field.lock().get());
  host.update(Fill(Shape::rectangle(), RGBA::clear()), {});
  EXPECT_TRUE(field.expired());
  EXPECT_EQ(window->viewAt({160, 90}), window->contentView().subviews().front().get());
  EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(WindowHostTest, TheTreeFollowsTheWindowsContentSize) {
  host.update(tree(), {});
  window->setFrame({100, 100, 300, 150}, false);
  host.update(tree(), {});
  EXPECT_EQ(window->viewAt({260, 140})->frame, (platform::Rect{220, 130, 80, 20}));
  EXPECT_EQ(host.fittingSize({200, std::nullopt}).width, 200);
  const Size ideal = sizeThatFits(Fill(Shape::rectangle(), RGBA::clear()).frame(70, 45), {}, {}, measurer);
  host.update(Fill(Shape::rectangle(), RGBA::clear()).frame(70, 45), {});
  EXPECT_EQ(host.fittingSize({470, 20000}), ideal);
}

TEST_F(WindowHostTest, DrawnOverTheWindowBackgroundAtEachScale) {
  window->setBackgroundColor([](const platform::Appearance& a) {
    return colorSchemeOf(a) == ColorScheme::Dark ? platform::SystemColor{30 / 255.0, 30 / 255.0, 30 / 255.0, 1}
                                                 : platform::SystemColor{1, 1, 1, 1};
  });
  host.update(tree(), {});
  for (double scale : {1.0, 2.0}) {
    const auto light = host.picture(scale);
    EXPECT_EQ(light->pixelWidth(), 200 * scale);
    EXPECT_EQ(light->pixelHeight(), 100 * scale);
    EXPECT_EQ(light->pixel(int(100 * scale), int(50 * scale)), RGBA::white(1));
    EXPECT_EQ(light->pixel(int(10 * scale), int(10 * scale)), RGBA(255, 0, 0, 1));
    EXPECT_EQ(light->pixel(int(190 * scale), int(90 * scale)), RGBA(0, 0, 255, 1));
  }
  desktop.appearance().setName("DarkAqua");
  EXPECT_EQ(host.picture(2)->pixel(200, 100), RGBA(30, 30, 30, 1));
}

TEST(SystemAppearance, SetsSchemeAndMotion) {
  platform::Appearance a;
  a.name = "AccessibilityHighContrastDarkAqua";
  a.reduceMotion = true;
  a.reduceTransparency = true;
  Environment env;
  applyAppearance(env, a);
  EXPECT_EQ(env.colorScheme, ColorScheme::Dark);
  EXPECT_TRUE(env.reduceMotion);
  EXPECT_TRUE(env.reduceTransparency);
  a.name = "VibrantDark";  // matches neither: light
  applyAppearance(env, a);
  EXPECT_EQ(env.colorScheme, ColorScheme::Light);
}

// A picture is drawn twice, recorded and then painted: what reads the time
// as it is drawn reads the moment the picture began in both, though the
// clock moves between them.
TEST(WindowHostPicture, WhatReadsTheTimeReadsOneMomentAPicture) {
  platform::sim::Desktop desktop;
  platform::VirtualClock clock(1000);
  FakeTextMeasurer measurer;
  auto window = std::static_pointer_cast<platform::sim::Window>(desktop.ourWindows().makeWindow({}, {0, 0, 40, 20}));
  WindowHost host{*window, clock, measurer};
  std::vector<double> read;
  host.update(CanvasNode([&](Canvas& c, Size size, const Environment& env) {
                read.push_back(env.get<TimelineClockKey>()->wallSeconds());
                clock.advance(std::chrono::milliseconds(100));
                c.fill(Path::rect({0, 0, size.width * (static_cast<int>(read.back() * 10) % 2 ? 1 : 0.5), size.height}),
                       RGBA(0, 0, 0, 1), FillRule::NonZero);
              }),
              {});
  for (int picture = 0; picture < 3; ++picture) {
    read.clear();
    (void)host.picture(2);
    ASSERT_FALSE(read.empty());
    for (const double seconds : read) EXPECT_EQ(seconds, read.front()) << "picture " << picture;
  }
  // A PNG draws the tree once a band, all at the moment it began.
  read.clear();
  (void)host.png(2);
  ASSERT_GT(read.size(), 1u);
  for (const double seconds : read) EXPECT_EQ(seconds, read.front()) << "png";
  // Between pictures the time is the clock's again.
  read.clear();
  (void)host.picture(2);
  const double later = read.front();
  read.clear();
  (void)host.picture(2);
  EXPECT_GT(read.front(), later);
}

// A window's PNG is drawn a band of rows at a time, yet it is the picture's:
// here a selection inside a rounded clip whose outline a band's edge cuts.
TEST(WindowHostPng, IsThePictureOfTheWindow) {
  platform::sim::Desktop desktop;
  FakeTextMeasurer measurer;
  auto window = std::static_pointer_cast<platform::sim::Window>(desktop.ourWindows().makeWindow({}, {0, 0, 120, 120}));
  WindowHost host{*window, desktop.clock(), measurer};
  host.update(CanvasNode([](Canvas& c, Size, const Environment&) {
                c.clip(Path::roundedRect({5.3, 9.6, 100, 100}, 8), FillRule::NonZero);
                c.fill(Path::roundedRect({30.1792, 58.5, 41.642, 22}, 6), RGBA(10, 122, 255, 1), FillRule::NonZero);
              }),
              {});
  EXPECT_EQ(host.png(2), host.picture(2)->pngBytes());
}

}  // namespace
}  // namespace window_host_test
}  // namespace tavilune::ui
