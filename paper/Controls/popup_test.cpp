/*
 * Tests the pop-up at two levels. The coordinator is driven directly with a simulated button, to
 * check what a pick reports and what the button shows afterwards. The whole control then runs in a
 * ui::Host, where picks go through the binding and a second update must bring the new value back
 * to the same button. A last test compares the drawn capsules with stored pictures.
 */
#include "paper/Controls/popup.h"

#include <gtest/gtest.h>

#include <functional>

#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "platform/sim/pop_up_button.h"
#include "platform/virtual_clock.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/platform_views.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace popup_test {
namespace {

const std::vector<std::string> kRooms{"50 MB", "500 MB", "5000 MB"};

// After a pick the button goes back to the caller's choice, so with 1 shown and 2 picked it shows
// 1 again while 2 is reported. With −1 there is nothing to go back to, and the picked item stays
// selected.
TEST(PopupCoordinator, PicksReachTheCaller) {
  const struct {
    const char* name;
    int shown;   // the caller's choice; −1: it matches no option
    int picked;
    std::vector<int> chosen;
    int selectedAfter;  // what the button shows until the caller's value changes
  } cases[] = {
      {"another item", 1, 2, {2}, 1},
      {"the current item changes nothing", 1, 1, {}, 1},
      {"the first item when nothing matched", -1, 0, {0}, 0},
      {"another item when nothing matched", -1, 2, {2}, 2},
  };
  for (const auto& c : cases) {
    platform::sim::PopUpButton button;
    PopupCoordinator coordinator;
    std::vector<int> chosen;
    coordinator.choose = [&](int i) { chosen.push_back(i); };
    // Wired by hand here, in the way the hosted control does it for its own button.
    button.action = [&] { coordinator.changed(button); };
    coordinator.show(kRooms, c.shown, button);
    EXPECT_EQ(coordinator.index, c.shown) << c.name;
    // Opens the menu, which comes before a pick as it would for a person.
    button.mouseDown({});
    ASSERT_TRUE(button.pick(c.picked)) << c.name;
    EXPECT_EQ(chosen, c.chosen) << c.name;
    EXPECT_EQ(button.selectedIndex(), c.selectedAfter) << c.name;
  }
}

// Rebuilding is counted because the titles are passed at every update, and most updates change
// only the selection.
TEST(PopupCoordinator, ItemsAreRebuiltOnlyWhenTheTitlesChange) {
  platform::sim::PopUpButton button;
  PopupCoordinator coordinator;
  coordinator.show(kRooms, 0, button);
  EXPECT_EQ(button.itemRebuilds(), 1);
  coordinator.show(kRooms, 2, button);
  EXPECT_EQ(button.itemRebuilds(), 1);
  EXPECT_EQ(button.selectedIndex(), 2);
  // The count and the index stay the same and only the last title differs, which is enough for a
  // rebuild.
  coordinator.show({"50 MB", "500 MB", "5 GB"}, 2, button);
  EXPECT_EQ(button.itemRebuilds(), 2);
  // An empty list clears the items, and a pick then finds nothing to take.
  coordinator.show({}, -1, button);
  EXPECT_TRUE(button.itemTitles().empty());
  button.mouseDown({});
  EXPECT_FALSE(button.pick(0));
}

// Holds the caller's side of the control: `room` is the value, and the binding reads and writes
// it. Changing `room` or `hint` has no effect on the button until control() is called again and
// its result is given to the host.
class PaperPopupTest : public ::testing::Test {
 protected:
  platform::VirtualClock clock;
  ui::FakeTextMeasurer measurer;
  // Matches none of the titles, so a test starts with no choice unless it sets one.
  int room = -1;
  ui::Binding<int> binding{[this] { return room; }, [this](int v) { room = v; }};
  std::optional<std::string> hint = "How much the Flow keeps";

  // Each call makes a new factory. The button survives that, because the factory is used only
  // while there is no button.
  ui::Environment env() {
    ui::Environment e;
    e.set<ui::ViewFactoryKey>(std::make_shared<platform::sim::ViewFactory>());
    return e;
  }
  ui::Node control() { return PaperPopupOf("Room", kRooms, binding, hint); }
  // Searches the laid-out tree depth first for the hosted node and returns its button, or null.
  // The cast relies on the simulated factory in env() having made it.
  platform::sim::PopUpButton* button(const ui::LaidOut& n) {
    if (const auto* h = std::get_if<ui::node::Hosted>(&n.node->kind); h && n.hosted)
      return static_cast<platform::sim::PopUpButton*>(h->view->platformView(n.hosted.get()));
    for (const auto& c : n.children)
      if (auto* b = button(c)) return b;
    return nullptr;
  }
};

TEST_F(PaperPopupTest, TheFirstItemCanBeChosenWhenNothingMatched) {
  ui::Host host(clock, measurer, {200, 28});
  host.update(control(), env());
  auto* b = button(host.target());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->transparent);
  EXPECT_EQ(b->itemTitles(), kRooms);
  b->mouseDown({});
  ASSERT_TRUE(b->menuIsOpen());
  b->pick(0);
  // The pick has already reached the binding, before any further update of the host.
  EXPECT_EQ(room, 0);
  // Only this update tells the button about the new value.
  host.update(control(), env());
  EXPECT_EQ(button(host.target()), b);  // made once
  EXPECT_EQ(b->selectedIndex(), 0);
}

TEST_F(PaperPopupTest, LabelHelpAndShownTitle) {
  ui::Host host(clock, measurer, {200, 28});
  room = 1;
  host.update(control(), env());
  auto* b = button(host.target());
  EXPECT_EQ(b->accessibilityLabel, "Room");
  EXPECT_EQ(b->accessibilityHelp, "How much the Flow keeps");
  // The label and the value stay; the hint alone is taken away.
  hint.reset();
  host.update(control(), env());
  EXPECT_FALSE(b->accessibilityHelp);  // cleared, not left over
  const auto elements = ui::accessibilityTree(host.target());
  // The capsule's text and the button over it count as one element, which carries the shown title
  // as its value.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].role, "popUpButton");
  EXPECT_EQ(elements[0].value, "500 MB");
}

TEST(PopupGolden, PopupsInBothSchemes) {
  int chosen = 1, none = -1;
  // The second pop-up has no matching choice, so its capsule is drawn with an empty title and the
  // glyph.
  const ui::Node column =
      ui::HStack({PaperPopupOf("Room", kRooms, {[&] { return chosen; }, [&](int v) { chosen = v; }}),
                  PaperPopupOf("Quit", {"Clear the Flow", "Keep the Flow"}, {[&] { return none; }, [&](int v) { none = v; }})},
                 12);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const ui::Node root =
        PaperRoot(column.frame(260, 48).background(ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground())));
    ui::testing::Goldens("paper/Controls/goldens")
        .expect(root, env, {260, 48}, scheme == ui::ColorScheme::Dark ? "popup-dark" : "popup-light");
  }
}

}  // namespace
}  // namespace popup_test
}  // namespace tavilune::paper
