/*
 * Drives the switcher with a fake text measurer and a virtual clock, so widths and animation times
 * are exact. The fixture's binding reads and writes its `look` member; the tests change that
 * member by a click or directly, update the host again and look for the highlight in the resulting
 * tree. The last test compares both sizes with golden pictures.
 */
#include "paper/Controls/switcher.h"

#include <gtest/gtest.h>

#include <functional>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace switcher_test {
namespace {

// The fixture offers options for dark and light only, so glass stands for a value that no segment
// shows.
enum class Look { dark, light, glass };

class SwitcherTest : public ::testing::Test {
 protected:
  platform::VirtualClock clock;
  ui::FakeTextMeasurer measurer;  // a cluster is 6.5 points at 13
  Look look = Look::dark;
  ui::Binding<Look> binding{[this] { return look; }, [this](Look v) { look = v; }};
  std::vector<PaperOption<Look>> options{{Look::dark, "Dark"}, {Look::light, "Light"}};

  // The control is pinned to the top left of a fixed area, so points and frames in the tests count
  // from its own corner.
  ui::Node control(bool small = false) {
    return ui::ZStack({PaperSwitcher<Look>("Look", options, binding, small, "How the bar looks")},
                      ui::Alignment::topLeading())
        .frame(300, 40, ui::Alignment::topLeading());
  }
  void click(ui::Host& host, ui::Point p) {
    host.mouseDown(p);
    host.mouseUp(p);
  }
};

// Searches depth first for the node that carries the highlight's shared tag and returns null when
// no title is chosen. The result points into the tree passed in, so it must be read while that
// tree is alive.
const ui::LaidOut* highlight(const ui::LaidOut& n) {
  if (std::holds_alternative<ui::node::MatchedGeometry>(n.node->kind)) return &n;
  for (const auto& c : n.children)
    if (const auto* f = highlight(c)) return f;
  return nullptr;
}

TEST_F(SwitcherTest, Sizes) {
  // "Dark" and "Light": 4 and 5 clusters of 6.5 with 13 each side, in a track padded 3.
  EXPECT_EQ(ui::sizeThatFits(control().frame(std::nullopt, std::nullopt), {}, {}, measurer).height, 40);
  const auto regular = ui::sizeThatFits(PaperSwitcher<Look>("Look", options, binding), {}, {300, 100}, measurer);
  // That is 52 for "Dark", 58.5 for "Light" and 6 for the track's padding, 116.5 in all.
  EXPECT_EQ(regular, (ui::Size{4 * 6.5 + 26 + 5 * 6.5 + 26 + 6, 36}));
  const auto small = ui::sizeThatFits(PaperSwitcher<Look>("Look", options, binding, true), {}, {300, 100}, measurer);
  // With 12 beside each title and a track padding of 2, the width comes to 50 + 56.5 + 4 = 110.5.
  EXPECT_EQ(small, (ui::Size{4 * 6.5 + 24 + 5 * 6.5 + 24 + 4, 28}));
  ui::Host host(clock, measurer, {300, 40});
  host.update(control(), {});
  // The highlight is as high as a segment, so 3 points of the 36 stay free above and below it.
  EXPECT_EQ(highlight(host.target())->frame.height, 30);
}

TEST_F(SwitcherTest, AClickChoosesAndNoChoiceShowsNoHighlight) {
  look = Look::glass;  // no option holds it
  ui::Host host(clock, measurer, {300, 40});
  host.update(control(), {});
  EXPECT_EQ(highlight(host.target()), nullptr);
  // "Dark" ends at 3 + 52 = 55 and "Light" runs on to 113.5, so 60 falls just inside the second
  // segment; 18 is half the height.
  click(host, {60, 18});  // on "Light"
  EXPECT_EQ(look, Look::light);
  // The click changes only `look`; the highlight appears once the control is built again from it.
  host.update(control(), {});
  ASSERT_NE(highlight(host.target()), nullptr);
  EXPECT_DOUBLE_EQ(highlight(host.target())->frame.x, 3 + 26 + 26);
}

TEST_F(SwitcherTest, TheHighlightSlidesOverItsTimeUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    ui::Environment env;
    env.reduceMotion = reduced;
    look = Look::dark;
    ui::Host host(clock, measurer, {300, 40});
    host.update(control(), env);
    // Setting the value directly shows that the slide follows the index and not the click.
    look = Look::light;  // changed outside the control
    host.update(control(), env);
    const double now = clock.uptimeSeconds();
    // The clock itself is not moved: later moments are handed to frameAt. Halfway, the highlight
    // must lie strictly between its old x of 3 and its new one of 55, or already at 55 when motion
    // is reduced.
    const double mid = highlight(host.frameAt(now + PaperSwitcherMetrics::kMoveSeconds / 2))->frame.x;
    const double done = highlight(host.frameAt(now + PaperSwitcherMetrics::kMoveSeconds))->frame.x;
    EXPECT_DOUBLE_EQ(done, 55) << reduced;
    if (reduced) {
      EXPECT_DOUBLE_EQ(mid, 55);
    } else {
      EXPECT_LT(mid, 55);
      EXPECT_GT(mid, 3);
    }
  }
}

TEST_F(SwitcherTest, SpokenAsAContainerOfButtons) {
  const auto elements = ui::accessibilityTree(ui::layout(control(), {}, {300, 40}, measurer));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].label, "Look");
  EXPECT_EQ(elements[0].hint, "How the bar looks");
  ASSERT_EQ(elements[0].children.size(), 2u);
  // The chosen title is told apart by its trait alone; the labels are the plain titles.
  EXPECT_EQ(elements[0].children[0].label, "Dark");
  EXPECT_EQ(elements[0].children[0].traits, std::vector<std::string>{"selected"});
  EXPECT_TRUE(elements[0].children[1].traits.empty());
}

TEST(SwitcherGolden, SwitchersInBothSizes) {
  // Index 1 chooses the second title in the first two switchers and −1 leaves the third without a
  // highlight. The bindings refer to these locals, so the column must not outlive them.
  int chosen = 1, none = -1;
  const ui::Node column = ui::VStack(
      {PaperSwitcherOf("Pane", {"General", "Privacy", "Shortcuts"}, {[&] { return chosen; }, [&](int v) { chosen = v; }}),
       PaperSwitcherOf("Look", {"Dark", "Light", "Dark glass", "Light glass"}, {[&] { return chosen; }, [&](int v) { chosen = v; }},
                       true),
       PaperSwitcherOf("None", {"One", "Two"}, {[&] { return none; }, [&](int v) { none = v; }})},
      10);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    // The three switchers take 36 + 28 + 36 points and two gaps of 10, so 120 of the 130 are used.
    const ui::Node root =
        PaperRoot(column.frame(360, 130).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    ui::testing::Goldens("paper/Controls/goldens")
        .expect(root, env, {360, 130}, scheme == ui::ColorScheme::Dark ? "switchers-dark" : "switchers-light");
  }
}

}  // namespace
}  // namespace switcher_test
}  // namespace tavilune::paper
